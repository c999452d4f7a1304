#!/usr/bin/env bash
# The program in Spanish ("Country" "ESP"), driven by xdotool: the start dialog, the empty
# project's title, the desktop's file dialogs (Ctrl+O, and Ctrl+S on the new project), Help with
# a desktop handler that fails after 2 s (a stand-in "xdg-open" first on PATH, ending with status
# 3 as xdg-open without a browser does), the project flyout's print choice, the room wizard
# walked with every default to its end (each page), the print preview of the furnished room's
# estimate, and File > Exit with the changes' question, answered No. At each step the program writes the texts of every window
# shown (VLCR_SHOWN_TEXTS, on SIGUSR1); none may be cut or hold an English word
# (texts_common.sh), and the Spanish ones each step brings must be there.
# Usage: spanish_e2e.sh <build folder>. Pictures go to <build folder>/e2e-spanish-ESP[-wm]/.
set -euo pipefail

export VLCR_E2E_COUNTRY=ESP
source "$(dirname "$0")/e2e_common.sh" "$1" e2e-spanish
source "$(dirname "$0")/wizard_common.sh"

mkdir "$work/bin"
printf '#!/bin/sh\nsleep 2\nexit 3\n' > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
source "$(dirname "$0")/texts_common.sh" ESP

step "start in Spanish: the start dialog, then the empty project's title"
start
dump start-dialog
keys Escape
wait_title "Sin título - Vellicor"
dump empty-project
expect_texts empty-project "Sin título - Vellicor"

step "the desktop's file dialogs: Ctrl+O opens one to open, Ctrl+S on the new project one to save"
point 700 500; settled "the program did not settle with the pointer on the plan"
press ctrl+o
wait_window '^Abrir$' "Ctrl+O did not open the file dialog named in Spanish"
shot 01-open-dialog
dump open-dialog
expect_texts open-dialog "Abrir" "Cancelar" "Nombre" "Modificado"
keys Escape
wait_no_window '^Abrir$' "Escape did not close the open dialog"
press ctrl+s
wait_window '^Guardar como$' "Ctrl+S on the new project did not open the save dialog in Spanish"
shot 01-save-dialog
dump save-dialog
expect_texts save-dialog "Guardar" "Cancelar" "Nombre:"
keys Escape
wait_for hidden_by_name '^Guardar como$' || fail "Escape did not close the save dialog"

step "Help > Help with a handler that fails after 2 s: the message, in Spanish"
open_menu 90 11 # "Ayuda"
press Down Return
wait_window '^Vellicor$' "no message came when the desktop's handler failed"
shot 01-help-failed
dump help-failed
grep -qF "No se pudo abrir la página de ayuda" "$work/step-help-failed.txt" ||
    { cat "$work/step-help-failed.txt"; fail "the help failure is not the Spanish message"; }
expect_texts help-failed "Aceptar"
keys Return

# The project flyout's Print: the print choice. The pointer goes onto the flyout with the
# launcher's click: on a loaded machine, finding the main window again before moving took
# longer than the 2 s the flyout stays with the pointer elsewhere, three times running.
open_print_choice() {
    flyout_pick_at 30 51 687
    wait_window '^Imprimir$' "the flyout's Print did not open the print choice"
}

step "the project flyout's print choice"
open_print_choice
shot 02-print-choice
dump print-choice
expect_texts print-choice "Foto" "Presupuesto" "Cancelar"
keys Escape

open_wizard
step "the room wizard, every page as offered, to its end"
pages=0
while wizard_shown; do
    pages=$((pages + 1))
    [ "$pages" -le 20 ] || fail "the wizard did not end after 20 pages"
    cp "$shots/wizard-probe.png" "$shots/page-$(printf %02d $pages).png"
    dump "wizard-$pages"
    pick 300 213
done
[ "$pages" -ge 14 ] || fail "the wizard ended after $pages pages, before its element steps"
cat "$work"/step-wizard-*.txt > "$work/step-wizard.txt"
expect_texts wizard "Siguiente" "Izquierda del fregadero" "Derecha del fregadero"
wait_title "Sin título - Vellicor"

step "the print preview of the furnished room's estimate"
open_print_choice
# "Presupuesto": 58..128 x 37..51 of the choice's 186 x 123 dialog units.
find_window '^Imprimir$' "the print choice is not shown"
read -r cx cy cw ch <<< "$(geometry "$window")"
xdotool mousemove $((cx + cw / 2)) $((cy + ch * 358 / 1000))
click_here "Presupuesto"
wait_window '^Vista previa de impresión$' "Presupuesto did not open the print preview"
shot 04-estimate-preview
dump estimate-preview
expect_texts estimate-preview "Imprimir" "Anterior" "Siguiente" "Cerrar"
grep -qx 'Página 1 de [0-9]*' "$work/step-estimate-preview.txt" ||
    { cat "$work/step-estimate-preview.txt"; fail "the preview's page line is not in Spanish"; }
keys Escape
wait_no_window '^Vista previa de impresión$' "Escape did not close the print preview"

step "File > Exit with changes, the menu dropped with Alt+A: the question in Spanish, answered No"
menu_item_by_key Up
wait_window '^Vellicor$' "File > Exit did not ask about the changed project"
shot 03-save-question
dump save-question
expect_texts save-question "¿Desea guardar los cambios en Sin título?" "Sí" "No" "Cancelar"
press alt+n
wait_exit "the program did not end on No"

step "no text was shown cut, none in English"
check_texts
echo "e2e: all steps passed"
