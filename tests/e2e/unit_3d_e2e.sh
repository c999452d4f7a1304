#!/usr/bin/env bash
# Picking the sample kitchen's cabinets in the 3D view end to end with the real mouse (xdotool),
# on the screen and data copy of the other scripts:
#   the views flyout's "Place camera" with the camera placed in the plan at (60, 150) looking
#   towards +x (160 high, level), which shows the 3D view; the top bar's Rotate, a click on the
#   front of the wall unit over the sink base, 90 typed into the rotate dialog; the top bar's
#   Delete, a click on the front of the fridge housing: the unit's question (not the walls'),
#   Yes; a press on the front of the base unit at x 464..520, z 60..120 draws its selection box
#   (no orbit) and a drag along its wall at a person's pace carries it 30 cm towards where the
#   housing stood, its back kept on the wall; Ctrl+S; File > Exit; `vlcr-data decode` of the
#   saved project checked.
# Screen points of the 3D view are worked out from the camera: the view spans the client area
# but for the bars (8 px left, 52 right, 75 top, 48 bottom), the field of view is 0.75 high.
# Usage: unit_3d_e2e.sh <build folder>. Pictures of each step go to <build folder>/e2e-3d/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-3d

# The client point of a 3D point ($1 $2 $3) seen from the camera at (60, 160, 150) looking
# along +x: right on the screen is -z (the engine's frame is left-handed).
view_at() {
    main_place
    /usr/bin/python3 -c "
import math
w, h = $mw - 60, $mh - 123
f = h / 2 / math.tan(0.375)
t = $1 - 60
print(round(8 + w / 2 + f * (150 - $3) / t), round(75 + h / 2 - f * ($2 - 160) / t))"
}

saved="$work/data/Docs/Sample kitchen.vlp"
step "start with the sample kitchen"
start_project "$saved" 01-kitchen-opened

step "Place camera: at (60, 150) in the plan, looking towards (400, 150)"
flyout_pick 689 51 766 113        # the views flyout's "Place camera"
read -r cx cy <<< "$(plan_at 60 150)"
read -r tx ty <<< "$(plan_at 400 150)"
point "$cx" "$cy"; click_here "the camera's place"
point "$tx" "$ty"; click_here "the camera's target"
shot 02-3d-view

step "Rotate: the wall unit over the sink base (z 120..180) by 90"
read -r wx wy <<< "$(view_at 484 176 140)"
rotate_unit_at "$wx" "$wy" 90 03-rotate-dialog 04-rotated

step "Delete: the fridge housing (z 0..60), the unit's question, Yes"
read -r fx fy <<< "$(view_at 462 110 30)"
delete_unit_at "$fx" "$fy" "no question came for the fridge housing" 05-delete-question 06-deleted

step "press on the base unit (x 464..520, z 60..120): its box; a drag 30 cm along its wall"
read -r bx by <<< "$(view_at 462 46 90)"
point "$bx" "$by"; settled "the program did not settle with the pointer on the base unit"
xdotool mousedown 1; settled "the program did not settle on the press on the base unit"
shot 07-base-pressed
# The selection box's corner marker at the unit's front corner (464, 10, 120): orange while the
# unit is picked (within 4 px of the worked-out point), never before the press.
read -r kx ky <<< "$(view_at 464 10 120)"
marker_near() {
    local dx dy c
    main_place
    for dx in -4 -2 0 2 4; do
        for dy in -4 -2 0 2 4; do
            c=$(screen_pixel "$1" $((mx + kx + dx)) $((my + ky + dy)))
            colour_near "$c" "255,150,0" 60 && return 0
        done
    done
    return 1
}
marker_near "$shots/07-base-pressed.png" || fail "pressed, the base unit shows no selection box"
marker_near "$shots/06-deleted.png" && fail "the selection box shows before the press"
# The unit stays where it was taken under the pointer: the pointer carried in eight steps to
# where the pressed point of its front shows 30 cm further along the wall (towards z = 0, to the
# right) slides it those 30 cm, its back on the wall. (The ground under the pointer lies beyond
# the wall: a corner following it would leap along the wall.)
read -r ex ey <<< "$(view_at 462 46 60)"
for i in 1 2 3 4 5 6 7 8; do
    point $((bx + (ex - bx) * i / 8)) $((by + (ey - by) * i / 8))
    settled "the program did not settle on the drag's way"
done
shot 08-base-dragged
xdotool mouseup 1; settled "the program did not settle on the release"
shot 09-base-dropped

step "Ctrl+S, then File > Exit without a question"
save_and_exit "$saved"

step "The saved project's units and room"
check_saved "$saved" "the saved units are not as edited in 3D (see above)" <<'PY'
import sys

from saved_plan import read_units, reference, vec, report

root, units = read_units()
problems = []
if root.find("A") is None or root.find("A").find("Wall") is None:
    problems.append("the room's walls are gone")
if len(units) != 11:
    problems.append(f"{len(units)} units, not 11 (the fridge housing deleted)")
if [u for u in units if reference(u) == "TUFR60"]:
    problems.append("the fridge housing is still there")
bases = [u for u in units if reference(u) == "BU2D60" and vec(u, "P")[0] > 100]
# Dragged 30 cm along its wall from (520, 10, 120) towards z = 0: its back-left corner at
# (520, 10, 90) (within half a pixel's 0.2 cm and the hand's rounding), its back still on the
# wall x = 520, not turned.
if len(bases) != 1:
    problems.append("the base unit dragged is not there")
else:
    x, y, z = vec(bases[0], "P")
    if abs(x - 520) > 0.5 or y != 10:
        problems.append(f"the base unit's back left the wall x = 520: {x, y, z}")
    if abs(z - 90) > 1.5:
        problems.append(f"the base unit did not slide 30 cm along its wall to z = 90: {x, y, z}")
    if abs(vec(bases[0], "R")[1] - 180) > 0.01:
        problems.append(f"the base unit turned: {vec(bases[0], 'R')}")
walls = [u for u in units if reference(u) == "WU2D60" and vec(u, "P")[2] == 180]
if len(walls) != 1 or min(abs(vec(walls[0], "R")[1] - a) for a in (90, 270)) > 0.01:
    problems.append("the wall unit over the sink base is not turned by a quarter")
report(problems)
PY
echo "e2e: all steps passed"
