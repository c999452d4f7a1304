#!/usr/bin/env bash
# A designer's walk writes nothing to standard error, in the settings' language (VLCR_E2E_COUNTRY,
# "ENU" unless set; ctest runs it in English and in Spanish): the program started with the sample
# kitchen, the start dialog closed, the file dialog (Ctrl+O) and the About box (Help > About)
# opened and closed, the list of items exported to a spreadsheet through the desktop's file
# dialog, File > Exit; then started without a file and the room wizard walked with every default
# to Finish, File > Exit without saving. What the program wrote to standard error is read back:
# only the known lines of the system's own libraries below may be there, nothing of the
# program's nor of the toolkit's checks. Dialogs are found as the window on top, not by their
# names, which are the language's. At each window the program writes the texts shown
# (texts_common.sh): none may be cut, and in Spanish none may hold an English word.
# The file dialog opens (Ctrl+O) and the list of items (a click) while the pointer rests on a top
# bar button whose tooltip shows, and the question on leaving comes with the pointer carried onto
# the bar: while each is up no tooltip of the main window shows. The pointer goes along the top
# bar before the wizard, across it while the wizard runs and along it after: once it has left,
# Architecture, Edit doors and windows and Text show the bar's look at rest, not the grey of
# the pointer (a picture of Text under the pointer shows the check tells that grey).
# Usage: quiet_e2e.sh <build folder>. Pictures go to <build folder>/e2e-quiet[-ESP][-wm]/.
set -euo pipefail

country=${VLCR_E2E_COUNTRY:-ENU}
source "$(dirname "$0")/e2e_common.sh" "$1" e2e-quiet
source "$(dirname "$0")/wizard_common.sh"
source "$(dirname "$0")/texts_common.sh" "$country"

# A click at a point of a window given in thousandths of its client area's width and height.
click_in() {
    local x y w h
    read -r x y w h <<< "$(geometry "$1")"
    xdotool mousemove $((x + w * $2 / 1000)) $((y + h * $3 / 1000))
    click_here "($2, $3) thousandths of window $1"
}

# The insert flyout's first item, the cabinet dialog: the flyout opened with a click on its
# launcher, the pointer onto it with the click (on a loaded machine, finding the main window
# again before moving took longer than the 2 s the flyout stays with the pointer elsewhere), and
# its item clicked once it shows.
open_cabinet() {
    flyout_pick 176 51 233 112
    wait_flyout_dialog "the insert flyout's Cabinet did not open the cabinet dialog"
}
# The project flyout's Print (at 68.7 % of its height), then the print choice's "Print
# estimate" (58..128 x 37..51 of its 186 x 123 dialog units): the estimate's print preview.
open_estimate_preview() {
    local choice
    flyout_pick_at 30 51 687
    wait_flyout_dialog "the project flyout's Print did not open the print choice"
    choice=$(top_dialog)
    dump print-choice
    click_in "$choice" 500 358
    wait_window "$preview_name" "Print estimate did not open the print preview"
}
# The top bar's Architecture, Edit doors and windows and Text by the left edges of their 44 px
# in the client area. At rest a button shows the bar's frame fill (196, 222, 240) inside its
# frame by its left edge; under the pointer it is grey (200, 200, 200) all over.
bar_buttons="Architecture:56 Edit-doors-and-windows:104 Text:404"
# The buttons of the picture $1 that do not show the look at rest, one name a line.
bar_not_at_rest() {
    local b left y
    for b in $bar_buttons; do
        left=${b#*:}
        for y in 40 60; do
            if ! colour_near "$(pixel_of "$shots/$1.png" $((left + 3)) $y)" "196,222,240" 8; then
                echo "${b%%:*}"
                break
            fi
        done
    done
}
# A picture $1 of the screen in which the three buttons show the look at rest.
bar_at_rest() { shot "$1"; [ -z "$(bar_not_at_rest "$1")" ]; }
# Waits until the pointer, gone from the bar, has left the three buttons at rest (the hover ends
# at the button's next hover tick); $1 names the picture, $2 the moment for the failure.
wait_bar_at_rest() {
    wait_for bar_at_rest "$1" ||
        fail "$2, the top bar's $(bar_not_at_rest "$1" | paste -sd, -) kept the look of the pointer"
}
preview_name='^Print Preview$'
[ "$country" = ENU ] || preview_name='^Vista previa de impresión$'

step "start with the sample kitchen; Escape on the start dialog"
start "$work/data/Docs/Sample kitchen.vlp"
dump start-dialog
keys Escape
wait_title "Sample kitchen.vlp - Vellicor"
settled "the program did not settle on the sample kitchen"
shot 01-kitchen
dump kitchen

step "the file dialog opened under the top bar's tooltip of Text, and the About box"
rest_for_tooltip 426 51
# Text under the pointer is grey: the bar's check tells it from the look at rest.
shot 02-bar-pointer-on-text
[ "$(bar_not_at_rest 02-bar-pointer-on-text)" = Text ] ||
    fail "the bar's check did not see Text alone under the pointer ($(bar_not_at_rest 02-bar-pointer-on-text))"
colour_near "$(pixel_of "$shots/02-bar-pointer-on-text.png" 407 40)" "200,200,200" 8 ||
    fail "Text under the pointer is not grey"
press ctrl+o
wait_dialog "Ctrl+O did not open the file dialog"
no_main_tooltip "the file dialog"
shot 02-file-dialog
dump file-dialog
press Escape
wait_no_dialog "Escape did not close the file dialog"
# The Help menu from the File menu (its title's place is the language's).
menu_item Right Up
wait_dialog "Help > About did not open the About box"
shot 03-about
dump about
press Escape
wait_no_dialog "Escape did not close the About box"

step "the list of items exported to a spreadsheet"
sheet="$work/data/items.xlsx"
# The top bar's last button ("Estimate", 715..759 of the client area) opens the list; the
# pointer rests on it until its tooltip shows, and stays there while the list is up.
rest_for_tooltip 737 51
xdotool click 1
wait_dialog "the top bar's Estimate did not open the list of items"
no_main_tooltip "the list of items"
list=$(top_dialog)
shot 04-item-list
dump item-list
# The spreadsheet button: 282..304 x 8..28 of the list's 336 x 260 dialog units.
click_in "$list" 872 69
other_than_list() { local top; top=$(top_dialog) && [ -n "$top" ] && [ "$top" != "$list" ] && state_is "$top"; }
wait_for other_than_list || fail "the spreadsheet button did not open the file dialog"
keys ctrl+a
xdotool type --delay 40 "$sheet"
settled "the program did not take the spreadsheet's name typed"
shot 05-spreadsheet-name
keys Return
sheet_written() { [ -s "$sheet" ]; }
wait_for sheet_written || fail "the export wrote no $sheet"
[ "$(head -c 2 "$sheet")" = PK ] || fail "$sheet is no spreadsheet (a zip file)"
[ "$(top_dialog)" = "$list" ] || fail "the list of items is not on top after the export"
press Escape
wait_no_dialog "Escape did not close the list of items"

step "the cabinet dialog and the estimate's print preview"
open_cabinet
shot 05-cabinet
dump cabinet
keys Escape
wait_no_dialog "Escape did not close the cabinet dialog"
open_estimate_preview
shot 05-estimate-preview
dump estimate-preview
keys Escape
wait_for hidden_by_name "$preview_name" || fail "Escape did not close the print preview"

step "File > Exit"
menu_item Up
wait_exit "the program did not end on File > Exit"

step "the room wizard with every default to Finish, the top bar at rest before and after it"
start
keys Escape
wait_title "$untitled_title"
# A designer's pointer along the top bar from Project to Text, then down into the plan.
glide 700 500 30 51 426 51 426 300
wait_bar_at_rest 06-bar-before "before the room wizard"
open_wizard
# The pointer crosses the bar while the wizard runs.
glide 800 450 800 51 30 51 800 450
dump_page() { if running; then dump "wizard-$1"; fi; }
dump wizard-0
next_to_finish wizard dump_page
settled "the program did not settle on the furnished room"
shot 06-furnished
dump furnished
glide 700 500 30 51 426 51 426 300
wait_bar_at_rest 07-bar-after "after the room wizard"

step "File > Exit, not saved; no tooltip of the top bar over the question"
menu_item Up
wait_window '^Vellicor$' "File > Exit did not ask whether to save the wizard's room"
glide 400 300 426 51
no_main_tooltip "the question on leaving"
dump save-question
press alt+n
wait_exit "the program did not end on File > Exit"

step "standard error holds only known lines of the system's libraries"
/usr/bin/python3 - "$stderr_log" <<'PY' || fail "the program wrote to standard error"
import re, sys
# Lines the desktop's own libraries may write in a bare test session (no session bus, no
# accessibility bus); none of them comes from the program.
known = [
    r"dbind-WARNING .*AT-SPI",
    r"Couldn't connect to accessibility bus",
]
lines = [l.rstrip("\n") for l in open(sys.argv[1], encoding="utf-8", errors="replace") if l.strip()]
unknown = [l for l in lines if not any(re.search(k, l) for k in known)]
print(f"standard error: {len(lines)} lines, {len(unknown)} not known")
for l in unknown[:40]:
    print("  " + l)
sys.exit(1 if unknown else 0)
PY
[ -s "$build/demo-data/help/videos.html" ] || fail "the demo data folder has no help/videos.html"

step "no text was shown cut${VLCR_E2E_COUNTRY:+, none in English}"
check_texts
echo "e2e: all steps passed"
