#!/usr/bin/env bash
# Editing the sample kitchen's units end to end, driven by xdotool like room_edit_e2e.sh (same
# screen, same maximised main window, a copy of the build's demo data folder):
#   the program started with "Docs/Sample kitchen.vlp"; the plan shows the base units in the
#   base units' fill colour where they stand; the top bar's Move, a click on the three-drawer
#   unit (x 0 to 56, z 170 to 200), 50 typed and the arrow towards its front; the top bar's
#   Rotate, a click on the base unit from z = 200 to 260, 90 typed into the rotate dialog;
#   the insert flyout's "Accessory", the decoration browser's "Tableware" (its glass fruit
#   bowl), the placing button and a click at (250, 150), then the browser closed; Ctrl+S;
#   File > Exit without a question; the program started again with the file; `vlcr-data
#   decode` of the saved project and its "U" elements checked.
# Plan points are found on the screen with e2e_common.sh's `plan_at`.
# Usage: unit_edit_e2e.sh <build folder>. Pictures of each step go to <build folder>/e2e-units/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-units

saved="$work/data/Docs/Sample kitchen.vlp"
step "start with the sample kitchen"
start_project "$saved" 01-kitchen-opened
# The base units' class colour (2D colours "ID_BASE", 240,160,110) in the middle of the base
# unit from z = 200 to 260 on the wall x = 0, and of the drawer unit; the room's floor white
# between them and the fern.
for p in "28 230" "28 185"; do
    read -r bx by <<< "$(plan_at $p)"
    seen=$(pixel_of "$shots/01-kitchen-opened.png" "$bx" "$by")
    colour_near "$seen" "240,160,110" || fail "the base unit at ($p) shows $seen, not the base units' colour"
done
read -r fx fy <<< "$(plan_at 150 200)"
seen=$(pixel_of "$shots/01-kitchen-opened.png" "$fx" "$fy")
colour_near "$seen" "240,160,110" && fail "the empty floor at (150, 200) shows the base units' colour"

step "Move: the drawer unit 50 towards its front in the move dialog"
click 288 51                      # the top bar's Move
read -r ux uy <<< "$(plan_at 28 185)"
click "$ux" "$uy"
wait_dialog "the Move tool's click on the unit opened no dialog"
shot 02-move-dialog
dclick ^ -117 -43                 # the distance
keys ctrl+a; xdotool type --delay 80 "50"; settled "the program did not take the distance typed"
dclick = -117 48                  # the lower arrow: towards the unit's front (+x here)
shot 03-moved
keys Escape
wait_no_dialog "Escape did not close the move dialog"
read -r ox oy <<< "$(plan_at 28 185)"
seen=$(pixel_of "$shots/03-moved.png" "$ox" "$oy")
colour_near "$seen" "240,160,110" && fail "the drawer unit's old place still shows it"

step "Rotate: the base unit from z = 200 to 260 by 90"
read -r rx ry <<< "$(plan_at 28 230)"
rotate_unit_at "$rx" "$ry" 90 04-rotate-dialog 05-rotated

step "Insert an accessory: the glass fruit bowl at (250, 150)"
flyout_pick 176 51 230 238        # the insert flyout's "Accessory"
wait_flyout_dialog "the insert flyout's Accessory opened nothing"
shot 06-browser
dclick ^ 95 -292                  # the catalog list
dclick = -293 -248                # "Tableware"
shot 07-tableware
dclick = -21 237                   # the placing button
read -r px py <<< "$(plan_at 250 150)"
point $((px - 20)) $((py - 20)); settled "the program did not settle on the pointer's way"
point "$px" "$py"; settled "the program did not settle with the bowl at its place"
shot 08-bowl-following
click "$px" "$py"
shot 09-bowl-placed
dclick ^ 280 304                   # the browser's close button (the dialog grows once a base is known)
shot 10-browser-closed

step "Ctrl+S, then File > Exit without a question"
save_and_exit "$saved"

step "Restart with the file"
start_project "$saved" 11-reopened
# The moved drawer unit at its new place (x 50 to 106).
read -r bx by <<< "$(plan_at 78 185)"
seen=$(pixel_of "$shots/11-reopened.png" "$bx" "$by")
colour_near "$seen" "240,160,110" || fail "reopened, the moved drawer unit's place shows $seen"

step "The saved project's units"
check_saved "$saved" "the saved units are not as edited (see above)" <<'PY'
import sys

from saved_plan import read_units, reference, vec, report

root, units = read_units()
problems = []
if len(units) != 13:
    problems.append(f"{len(units)} units, not 13")
drawer = [u for u in units if reference(u) == "BU3K30"]
if len(drawer) != 1 or vec(drawer[0], "P") != (50, 10, 170):
    problems.append("the drawer unit is not 50 in front of its place (50, 10, 170)")
base = [u for u in units if reference(u) == "BU2D60" and vec(u, "P")[0] < 100]
# Either sense of the turn: a quarter turn about its corner.
if len(base) != 1 or vec(base[0], "P") != (0, 10, 200) or min(abs(vec(base[0], "R")[1] - a) for a in (90, 270)) > 0.01:
    problems.append("the base unit on the wall x = 0 is not turned by a quarter about its corner")
bowls = [u for u in units if reference(u) == "TW-BOWL-G"]
if len(bowls) != 2:
    problems.append(f"{len(bowls)} fruit bowls, not 2")
else:
    x, y, z = vec(bowls[1], "P")
    if abs(y - 90) > 0.01 or abs(x - 250) > 40 or abs(z - 150) > 40:
        problems.append(f"the new bowl stands at {x, y, z}, not on the worktop height near (250, 150)")
report(problems)
PY
echo "e2e: all steps passed"
