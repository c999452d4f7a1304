#!/usr/bin/env bash
# Dragging, deleting and labelling in the sample kitchen's plan end to end with the real mouse
# and keyboard (xdotool), on the screen and data copy of the other scripts:
#   the base unit from z = 200 to 260 on the wall x = 0 dragged by its middle to the left wall
#   z = 0 (the angle locked); the three-drawer unit dragged there too with space pressed during
#   the drag (the angle free); the tall oven unit deleted with Yes; a text "Island" added at
#   (250, 150); Ctrl+S; File > Exit; the program started again; `vlcr-data decode` of the saved
#   project checked against positions worked out by hand (below).
# Usage: unit_drag_e2e.sh <build folder>. Pictures of each step go to <build folder>/e2e-drag/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-drag

# A drag with the left button held from one plan point to another in eight moves; with a
# fourth argument "space", space is pressed after the second move (the tool runs by then).
drag() {
    read -r sx sy <<< "$(plan_at "$1" "$2")"
    read -r tx ty <<< "$(plan_at "$3" "$4")"
    point "$sx" "$sy"; settled "the program did not settle with the pointer at ($1, $2)"
    xdotool mousedown 1; settled "the program did not settle on the press at ($1, $2)"
    for i in 1 2 3 4 5 6 7 8; do
        point $((sx + (tx - sx) * i / 8)) $((sy + (ty - sy) * i / 8))
        settled "the program did not settle on the drag's way to ($3, $4)"
        if [ "$i" = 2 ] && [ "${5:-}" = space ]; then keys space; fi
    done
}
base="240,160,110" # the base units' 2D colour class "ID_BASE"

saved="$work/data/Docs/Sample kitchen.vlp"
step "start with the sample kitchen"
start_project "$saved" 01-kitchen-opened

step "drag the base unit from z = 200 to 260 to the left wall, the angle locked"
drag 28 230 380 12
shot 02-base-following
read -r fx fy <<< "$(plan_at 408 30)"
seen=$(pixel_of "$shots/02-base-following.png" "$fx" "$fy")
colour_near "$seen" "$base" || fail "the dragged base unit is not at the left wall while the button is held ($seen)"
xdotool mouseup 1; settled "the program did not settle on the release"
shot 03-base-dropped
read -r ox oy <<< "$(plan_at 28 230)"
seen=$(pixel_of "$shots/03-base-dropped.png" "$ox" "$oy")
colour_near "$seen" "$base" && fail "the dragged base unit still shows at its old place"
seen=$(pixel_of "$shots/03-base-dropped.png" "$fx" "$fy")
colour_near "$seen" "$base" || fail "released, the base unit is not at the left wall ($seen)"

step "drag the three-drawer unit to the left wall, space freeing the angle"
drag 28 185 300 12 space
shot 04-drawer-following
xdotool mouseup 1; settled "the program did not settle on the release"
shot 05-drawer-dropped
# Turned with its back on the wall, it covers x 270 to 300, z 0 to 56 (worked out below).
read -r dx dy <<< "$(plan_at 285 28)"
seen=$(pixel_of "$shots/05-drawer-dropped.png" "$dx" "$dy")
colour_near "$seen" "$base" || fail "the drawer unit does not lie along the left wall ($seen)"

step "delete the tall oven unit (x 0 to 60, z 280 to 340) with Yes"
read -r vx vy <<< "$(plan_at 28 310)"
delete_unit_at "$vx" "$vy" "no question came for the oven unit" 06-delete-question 07-deleted

step "add the text \"Island\" at (250, 150)"
click 424 51                      # the top bar's Text
wait_window '^Text$' "the text dialog did not open"
dclick '^Text$' -1 -52               # the text field
xdotool type --delay 80 "Island"; settled "the program did not take the text typed"
shot 08-text-dialog
dclick '^Text$' -143 99              # OK: the text follows the pointer until a click
read -r lx ly <<< "$(plan_at 250 150)"
point $((lx - 20)) $((ly - 20)); settled "the program did not settle on the pointer's way"
click "$lx" "$ly"
shot 09-text-placed

step "Ctrl+S, then File > Exit without a question"
save_and_exit "$saved"

step "restart with the file"
start_project "$saved" 10-reopened
seen=$(pixel_of "$shots/10-reopened.png" "$fx" "$fy")
colour_near "$seen" "$base" || fail "reopened, the dragged base unit's place shows $seen"

step "the saved project"
check_saved "$saved" "the saved plan is not as edited (see above)" <<'PY'
import sys

from saved_plan import read_units, reference, vec, report

root, units = read_units()
problems = []
if len(units) != 11:
    problems.append(f"{len(units)} units, not the 12 less the deleted one")
if any(reference(u) == "TUOV60" for u in units):
    problems.append("the deleted oven unit is still there")
# The screen points stand 1.225 pixels per centimetre, rounded: targets within 1.5 cm.
# Base unit (60 wide, 56 deep, width axis +z, angle locked): the last move puts its back-left
# corner at about (380, 12). Its left probe (towards -z) meets the left wall 12 away, its right
# one the far wall about 330 away, its back one (towards -x) the wall x = 0 380 away: the left
# side is nearer than 20, the back is not, so it slides along its width onto the wall:
# (380, 10, 0), not turned. Its footprint x 380..436 stays clear of the fridge from x = 464.
moved = [u for u in units if reference(u) == "BU2D60" and vec(u, "P")[0] < 500]
if len(moved) != 1:
    problems.append("the dragged base unit is not found")
else:
    x, y, z = vec(moved[0], "P")
    if abs(x - 380) > 1.5 or y != 10 or abs(z) > 0.01 or vec(moved[0], "R")[1] % 360 != 0:
        problems.append(f"the dragged base unit stands at {x, y, z} turned {vec(moved[0], 'R')[1]}, not at (380, 10, 0) unturned")
# Drawer unit (30 wide, angle free): at the corner target (300, 12) the left probe meets the
# left wall 12 away (normal +z), the back is 300 from the wall x = 0: the side snap, with the
# angle free, turns it to lie on that wall: N, the wall face's horizontal perpendicular, is
# (1, 0, 0), its yaw 90, so the turn is 90 - 180 = -90 and the corner is the probe's hit point
# (300, 10, 0); its width then runs towards -x (x 270..300) and its front faces +z.
drawer = [u for u in units if reference(u) == "BU3K30"]
if len(drawer) != 1:
    problems.append("the drawer unit is not found")
else:
    x, y, z = vec(drawer[0], "P")
    turn = vec(drawer[0], "R")[1] % 360
    if abs(x - 300) > 1.5 or y != 10 or abs(z) > 0.01 or abs(turn - 270) > 0.01:
        problems.append(f"the drawer unit stands at {x, y, z} turned {turn}, not at (300, 10, 0) turned 270")
texts = root.findall("T")
island = [t for t in texts if t.get("Text") == "Island"]
if len(texts) != 3 or len(island) != 1:
    problems.append(f"texts {[t.get('Text') for t in texts]}, not the two of the sample and \"Island\"")
else:
    x, y, z = vec(island[0], "Pos")
    if abs(x - 250) > 40 or abs(z - 150) > 40:
        problems.append(f"the new text stands at {x, y, z}, not near (250, 150)")
report(problems)
PY
echo "e2e: all steps passed"
