#!/usr/bin/env bash
# Printing the sample kitchen's estimate through the desktop's print dialog (GTK's): the project
# flyout's Print; in the print choice, Printer Setup opens the dialog (cancelled once), where
# "Print to File" is chosen in its list of printers, a file name typed and landscape chosen,
# then OK; "Print Report", and Print in the print preview opens the dialog again as the set-up
# left it: its Print at once writes the PDF there, read back with pdfinfo (a landscape Letter
# sheet) and pdftotext (the column titles, the kitchen's rows and the footer, in the settings'
# language).
# The print system's printers are left out: the machine's printers are not what is tested, and
# without a print server the list would wait for one. GTK takes its print backends from its
# settings ("gtk-print-backends", here in a settings file of the run's own), not from the
# environment: with the print server's backend loaded, a test machine without a system bus got
# "Couldn't connect to D-Bus system bus" on standard error at each print dialog. Places in
# the dialogs are taken from their windows' sizes and the designed dialog units.
# Usage: print_e2e.sh <build folder>. Pictures go to <build folder>/e2e-print[-ESP][-wm]/, so
# the languages run side by side keep their own.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-print
export GTK_PRINT_BACKENDS=file
mkdir -p "$work/config/gtk-3.0"
printf '[Settings]\ngtk-print-backends=file\n' > "$work/config/gtk-3.0/settings.ini"
export XDG_CONFIG_HOME="$work/config"
pdf="$work/data/Docs/kitchen-estimate.pdf" # in the project's folder, where the chooser opens
# Every dialog is named in the settings' language (VLCR_E2E_COUNTRY): the print choice and the
# preview are the program's, the desktop's print dialog is named by the program and its file
# chooser by the desktop, in the program's language. The units' and appliances' long texts are
# the language's too (the catalog's "LongText_ESP" in Spanish), and so are the estimate's column titles
# (the demo data's report options: the detailed layout) and its footer.
case "${VLCR_E2E_COUNTRY:-ENU}" in
ESP) choice_name='^Imprimir$' preview_name='^Vista previa de impresión$'
     setup_name='^Configurar impresora$' print_name='^Imprimir$'
     chooser_name='^Seleccionar un nombre de archivo$'
     fridge="Frigorífico combi integrable, 177 cm"
     housing="Columna para frigorífico integrable"
     base="Mueble bajo de dos puertas con un estante regulable"
     printed=("Referencia" "Observaciones" "Bisag." "Ancho" "Fondo" "Alto" "Precio" "Importe"
              "Página 1")
     english=("Reference" "Remark" "Hinge" "Width" "Depth" "Height" "Price" "Total" "Page") ;;
*) choice_name='^Print$' preview_name='^Print Preview$'
   setup_name='^Printer Setup$' print_name='^Print$' chooser_name='^Select a filename$'
   fridge="Integrated fridge-freezer, 177 cm"
   housing="Tall unit housing an integrated fridge"
   base="Base unit with two doors and one adjustable shelf"
   printed=("Reference" "Remark" "Hinge" "Width" "Depth" "Height" "Price" "Total" "Page 1")
   english=() ;;
esac

# The pointer carried from where it is to (x, y) in a few steps, as a person moves it.
# One xdotool for the six steps, 30 ms apart (a person's pace: a fixed time on purpose).
glide() {
    local X Y SCREEN WINDOW steps=()
    eval "$(xdotool getmouselocation --shell)"
    for i in 1 2 3 4 5 6; do
        steps+=(mousemove $((X + ($1 - X) * i / 6)) $((Y + ($2 - Y) * i / 6)) sleep 0.03)
    done
    xdotool "${steps[@]}"
}
# A click at a point of a window given in thousandths of its client area's width and height.
click_in() {
    local x y w h
    read -r x y w h <<< "$(geometry "$1")"
    glide $((x + w * $2 / 1000)) $((y + h * $3 / 1000))
    click_here "($2, $3) thousandths of window $1"
}
# The PDF written in full (its end-of-file mark).
pdf_written() { [ -s "$pdf" ] && [[ "$(tail -c 8 "$pdf")" == *%%EOF* ]]; }

step "start with the sample kitchen"
start_project "$work/data/Docs/Sample kitchen.vlp" 01-kitchen
main_place

step "the project flyout's Print: the print choice"
# The project launcher is the top bar's first button (8..52 x 32..70 of the client area); the
# flyout's fourth of five buttons is 96..121 of its 158 dialog units down. The pointer goes
# there at a person's pace; a click that did not open the print choice is tried again.
for _ in 1 2 3; do
    glide $((mx + 30)) $((my + 51)); xdotool click 1
    # From the launcher straight down onto the flyout (its top 2 px under the launcher), as a
    # person goes: it hides 2 s after it showed while the pointer is elsewhere, and finding it on
    # a loaded machine may take longer than that.
    glide $((mx + 30)) $((my + 90))
    shown=$(wait_for flyout_of 30) || continue
    read -r flyout fx fy fw fh <<< "$shown"
    glide $((fx + fw / 2)) $((fy + fh * 687 / 1000))
    shot 02-flyout
    click_in "$flyout" 500 687
    # A person who sees nothing come after 3 s opens the flyout again.
    wait_bound=3 wait_for window_shown "$choice_name" && break
    wait_for hidden "$flyout" || fail "the project flyout did not hide"
done
wait_window "$choice_name" "the flyout's Print did not open the print choice"
shot 03-print-choice
find_window "$choice_name"
choice=$window

step "the print choice's Printer Setup: the desktop's dialog, \"Print to File\", its file, landscape"
# "Printer Setup": 50..136 x 76..90 of 186 x 123 dialog units. Cancelled first (its Cancel
# button, left of the last): nothing printed, the print choice stays.
click_in "$choice" 500 675
wait_window "$setup_name" "Printer Setup did not open the desktop's print dialog"
shot 04-printer-setup
find_window "$setup_name"
click_in "$window" 769 942
wait_no_window "$setup_name" "Cancel did not close the printer set-up"
[ "$(shown "$choice_name")" = "$choice" ] || fail "the print choice did not stay open after Cancel"
click_in "$choice" 500 675
wait_window "$setup_name" "Printer Setup did not open the desktop's print dialog again"
find_window "$setup_name"
setup=$window
# The list's first row (the only printer here), under the list's titles.
click_in "$setup" 100 170
shot 05-print-to-file
# The file's button beside "File:" opens the desktop's file chooser in the folder the program
# proposes (the project's); the name typed over the one it proposes.
click_in "$setup" 265 572
wait_window "$chooser_name" "the file's button did not open the file chooser"
keys ctrl+a
xdotool type --delay 60 "$(basename "$pdf")"
settled "the program did not take the file's name typed"
shot 06-file-name
keys Return
wait_no_window "$chooser_name" "the file chooser did not take the name"
shot 07-file-chosen
# The Page Setup tab: Orientation, the second choice of its list (Landscape).
click_in "$setup" 219 35
click_in "$setup" 814 483
keys Down Return
shot 07-landscape
# OK, the dialog's last button: the choice is taken, nothing printed, the print choice stays.
click_in "$setup" 912 942
wait_no_window "$setup_name" "OK did not close the printer set-up"
[ ! -e "$pdf" ] || fail "the printer set-up printed"
[ "$(shown "$choice_name")" = "$choice" ] || fail "the print choice did not stay open"

step "Print Report, then the preview's Print: the desktop's dialog as the set-up left it"
# "Print Report": 58..128 x 37..51 of 186 x 123 dialog units.
click_in "$choice" 500 358
wait_window "$preview_name" "Print Report did not open the print preview"
shot 08-preview
# "Print...": 7..57 x 7..21 of 300 x 330 dialog units.
find_window "$preview_name"
click_in "$window" 107 42
wait_window "$print_name" "the preview's Print did not open the desktop's print dialog"
shot 09-print-dialog
# Print, the dialog's last button, at once: "Print to File" and its file carried over.
find_window "$print_name"
click_in "$window" 912 942
wait_for pdf_written || fail "$pdf was not written in full"
settled "the program did not settle after printing"
shot 10-printed
wait_no_window "$preview_name" "the preview stayed open after printing"

step "the PDF read back: one landscape Letter sheet with the kitchen's rows and the footer"
cp "$pdf" "$shots/estimate-${VLCR_E2E_COUNTRY:-ENU}.pdf" # kept to be looked at
info=$(pdfinfo "$pdf")
grep -q '^Pages: *1$' <<< "$info" || fail "not one sheet: $info"
grep -q '^Page size: *792 x 612 pts' <<< "$info" || fail "not a landscape Letter sheet: $info"
text=$(pdftotext -layout "$pdf" -)
# Rows of the sample kitchen's units and appliances (references, and long texts of the
# catalogs in the language), then the footer.
for row in "TUFR60" "$housing" "BU2D60" "$base" "FR-INT" "$fridge" "${printed[@]}"; do
    grep -qF "$row" <<< "$text" || { echo "$text"; fail "\"$row\" is not in the printed PDF"; }
done
for word in ${english[@]+"${english[@]}"}; do
    ! grep -qwF "$word" <<< "$text" || { echo "$text"; fail "English \"$word\" is in the printed PDF"; }
done

step "File > Exit"
menu_item Up
wait_exit "the program did not end on File > Exit"
echo "PASS"
