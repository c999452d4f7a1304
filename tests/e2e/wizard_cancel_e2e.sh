#!/usr/bin/env bash
# A designer who starts the room wizard on the sample kitchen and changes their mind, driven by
# xdotool like the other scripts (same screen, same maximised main window, a copy of the build's
# demo data folder): the arch flyout's "Room wizard"; the question before the room is replaced
# answered Yes (Return: Yes is its default button); Next twice, then the wizard's Cancel on its
# third page. The plan must show the same pixels as before the wizard (walls, doors and windows
# and every unit still there), File > Exit must end the program without a question, and the
# project file must be the one it was.
# Usage: wizard_cancel_e2e.sh <build folder>. Pictures of each step go to
# <build folder>/e2e-wizard-cancel/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-wizard-cancel
source "$(dirname "$0")/wizard_common.sh"

saved="$work/data/Docs/Sample kitchen.vlp"
before_file=$(md5sum "$saved")

# The pointer rests on the menu bar's empty end for the pictures compared: over a bar's button
# it would show that button's tooltip.
rest_pointer() { main_place; point $((mw - 60)) 10; settled "the program did not settle with the pointer at rest"; }

step "start with the sample kitchen"
start_project "$saved" 01-opened
rest_pointer
shot 01-kitchen

step "the arch flyout's Room wizard: the question, Yes"
flyout_pick 76 51 150 175
wait_window '^Vellicor$' "the room wizard asked nothing before replacing the kitchen"
shot 02-question
press Return
wait_for wizard_shown || fail "Yes to the question did not open the room wizard"
shot 03-wizard

step "Next twice, then Cancel on the third page"
for page in 1 2; do
    pick 300 213
    wizard_shown || fail "the wizard ended after Next on page $page"
done
shot 04-third-page
pick 1 213                        # Cancel, in the middle of the button row
wizard_gone() { ! wizard_shown; }
wait_for wizard_gone || fail "Cancel did not end the room wizard"
rest_pointer
shot 05-after-cancel

step "the plan as it was before the wizard"
main_place
/usr/bin/python3 - "$shots/01-kitchen.png" "$shots/05-after-cancel.png" \
    $((mx + 8)) $((my + 75)) $((mx + mw - 52)) $((my + mh - 48)) <<'PY' ||
import sys
from PIL import Image, ImageChops

before, after = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
box = tuple(int(v) for v in sys.argv[3:7])
difference = ImageChops.difference(before.crop(box), after.crop(box))
changed = difference.getbbox()
if changed:
    x0, y0, x1, y1 = changed
    print(f"the plan differs from before the wizard in {x1 - x0} x {y1 - y0} px at "
          f"({box[0] + x0}, {box[1] + y0})")
    sys.exit(1)
PY
    fail "the cancelled wizard changed the plan (see 01-kitchen.png and 05-after-cancel.png)"

step "File > Exit: no question"
menu_item Up
wait_exit "the program did not end on File > Exit after the cancelled wizard (a question?)"
[ "$(md5sum "$saved")" = "$before_file" ] || fail "the project file changed"
echo "e2e: all steps passed"
