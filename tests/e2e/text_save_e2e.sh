#!/usr/bin/env bash
# A command chosen while a new text follows the pointer runs after the click that places it:
# the sample kitchen opened; the top bar's Text, "Sink side" typed in its dialog, OK; while the
# text follows the pointer, File > Save As is chosen with a click on the menu and the arrow keys
# (no Save As dialog may come yet); the click at plan point (250, 150) places the text, and only
# then the Save As dialog opens; saved as "Text first.vlp"; File > Exit; the saved project holds
# the text near (250, 150): Save As ran after the click.
# Usage: text_save_e2e.sh <build folder>. Pictures go to <build folder>/e2e-text-save/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-text-save

step "start with the sample kitchen"
start_project "$work/data/Docs/Sample kitchen.vlp" 01-kitchen

step "the top bar's Text: \"Sink side\" typed, OK"
click 424 51                          # the top bar's Text
wait_window '^Text$' "the text dialog did not open"
dclick '^Text$' -1 -52                # the text field
xdotool type --delay 80 "Sink side"; settled "the program did not take the text typed"
dclick '^Text$' -143 99               # OK: the text follows the pointer until a click
read -r lx ly <<< "$(plan_at 250 150)"
point $((lx - 40)) $((ly - 40)); settled "the program did not settle with the text following the pointer"
shot 02-following

step "File > Save As chosen while the text follows the pointer"
open_menu 18 11
# The command taken (and held back while the text follows the pointer).
keys Down Down Down Down Return
shot 03-chosen
[ -z "$(shown '^Save As$')" ] || fail "Save As ran while the text followed the pointer"

step "the click places the text; then Save As"
point $((lx - 20)) $((ly - 20)); settled "the program did not settle on the pointer's way"
point "$lx" "$ly"
click_here "the text's place"
wait_window '^Save As$' "Save As did not run after the click"
shot 04-save-as
saved="$work/data/Docs/Text first.vlp"
keys ctrl+a
xdotool type --delay 80 "$saved"
settled "the program did not take the name typed"
press Return
wait_title "Text first.vlp - Vellicor"
[ -s "$saved" ] || fail "Save As did not write $saved"
menu_item Up
wait_exit "the program did not end on File > Exit after Save As (a question?)"

step "the saved project holds the text where it was clicked"
check_saved "$saved" "the saved project lacks the placed text (see above)" <<'PY'
import sys
from saved_plan import load, vec, report

root = load(sys.argv[1])
texts = [t for t in root.findall("T") if t.get("Text") == "Sink side"]
problems = []
if len(texts) != 1:
    problems.append(f"texts {[t.get('Text') for t in root.findall('T')]} hold no one \"Sink side\"")
else:
    x, y, z = vec(texts[0], "Pos")
    if abs(x - 250) > 40 or abs(z - 150) > 40:
        problems.append(f"the text stands at {x, y, z}, not near (250, 150)")
report(problems)
PY
echo "e2e: all steps passed"
