#!/usr/bin/env bash
# The room wizard end to end, as a new user walks it, driven by xdotool like project_e2e.sh
# (same screen, same maximised main window, a copy of the build's demo data folder):
#   start, Escape on the start dialog; the arch flyout's "Room wizard"; the rectangle (Next);
#   the wall lengths as offered, A 400, B 300, C 400, D 300 (Next); no door and no window
#   ("0", "0", Next); only wall A furnished (B, C and D unticked, Next); Aldermoor as offered
#   with the sink as the only appliance (Next); the sink as offered, 60 cm at 0 on A; Finish.
#   The plan then shows the furnished wall (checked by its pixels, below); File > Save As
#   "Wizard kitchen.vlp" (in the data folder's Docs); File > Exit; the program started again with the file; `vlcr-data
#   decode` of the saved project: its "U" units stand along wall A, the sink first.
# The plan's placement after Finish (measured on the picture of the bare screen): the room's
# inner corners at (425, 250.5) and (1130, 778.5), 400 x 300 cm, so a drawing point (x, z) (x
# the depth from wall A into the room, z along A) is at (425 + 1.7625 z, 250.5 + 1.7625 x) of
# the main window's client area there (e2e_common.sh's `plan_place` elsewhere).
# Wall units are 35 deep and hang over the base units (56 deep): the base units' own fill
# shows between 35 and 56 cm from the wall.
# WIZARD_E2E_CANCEL=1 cancels the wizard at the last page instead of Finish: the pixel check
# must then fail (the empty room shows no base units).
# Usage: wizard_e2e.sh <build folder>. Pictures of each step go to <build folder>/e2e-wizard/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-wizard
source "$(dirname "$0")/wizard_common.sh"

at() { plan_place 1.7625 200.28 149.22 "$1" "$2"; }
# The wizard's Next (and, on the last page, Finish) button.
next_page() { pick 300 213; }

start_and_open_wizard
shot 01-shape

step "rectangle; lengths as offered"
next_page
shot 02-lengths
next_page
shot 03-openings

step "no door, no window"
keys ctrl+a 0 Tab ctrl+a 0
next_page
shot 04-walls

step "only wall A furnished"
pick 328 -54; pick 328 -37; pick 328 -20
shot 05-walls-chosen
next_page

step "Aldermoor, only the sink"
# Hob/oven, tall unit, dishwasher, hood and refrigerator unticked.
pick 70 44; pick 219 44; pick -70 84; pick 70 84; pick 219 84
shot 06-furniture
next_page
shot 07-sink

if [ "${WIZARD_E2E_CANCEL:-0}" = 1 ]; then
    step "Cancel (the pixel check must fail)"
    pick 0 213
else
    step "Finish"
    next_page
fi
point 1500 950; settled "the program did not settle after Finish"
wizard_shown && fail "the wizard is still open"
shot 08-furnished

step "the plan: base units along wall A, the floor beyond"
base="255,149,96"   # ID_BASE of the demo data's 2D colours
floor="255,255,230" # the plan's paper (its grid lines differ by at most 30)
# Units along A (measured on 08-furnished.png): the sink 0-60, then 90, 120 and 120 cm base
# units from 70 to 400 with their wall units over them; their middles at z = 115, 220 and 340.
for z in 115 220 340; do
    read -r sx sy <<< "$(at 45 "$z")"
    seen=$(pixel_of "$shots/08-furnished.png" "$sx" "$sy")
    colour_near "$seen" "$base" 6 || fail "at 45 cm from wall A, $z along it, the plan shows $seen, not a base unit's $base"
done
for p in "105 225" "155 205" "255 55"; do
    read -r sx sy <<< "$(at $p)"
    seen=$(pixel_of "$shots/08-furnished.png" "$sx" "$sy")
    colour_near "$seen" "$floor" 30 || fail "at ($p) in the room the plan shows $seen, not the floor"
done

step "File > Save As: Wizard kitchen.vlp"
# A new project's Save As starts in the data folder's Docs, where Open starts too.
saved="$work/data/Docs/Wizard kitchen.vlp"
menu_item Down Down Down Down
wait_window '^Save As$' "the Save As dialog did not open"
shot 09-save-as
keys ctrl+a
xdotool type --delay 80 "Wizard kitchen.vlp"
settled "the program did not take the name typed"
press Return
wait_title "Wizard kitchen.vlp - Vellicor"
[ -s "$saved" ] || fail "Save As did not write $saved"

step "File > Exit; restart with the file"
menu_item Up
wait_exit "the program did not end on File > Exit (a question?)"
start_project "$saved" 09-reopened

step "the saved project's units"
check_saved "$saved" "the saved units are not the wizard's kitchen (see above)" <<'PY'
import sys
from saved_plan import read_units, reference, vec, report

_, units = read_units()
# Worked by hand (units 0.01 apart, widest first): the sink BUSK60 at 0; the stretch 60.01 to
# 400 between the sink and wall B is filled from the right: 120 at 400 - 120 = 280, 120 at
# 280 - 0.01 - 120 = 159.99, 90 at 159.99 - 0.01 - 90 = 69.98, and the 10 filler cut to the
# 69.98 - 0.01 - 60.01 = 9.96 left, at 60.01. A wall unit of each base unit's width hangs
# over it (the sink's too), with the wall filler over the filler: base units on the 10 cm
# plinth, wall units at 140; all along wall A (x = 0), turned 0.
expected = sorted([("BUSK60", 10, 0), ("FIL10", 10, 60.01), ("BU2D90", 10, 69.98),
                   ("BU2D120", 10, 159.99), ("BU2D120", 10, 280),
                   ("WU2D60", 140, 0), ("WFIL10", 140, 60.01), ("WU2D90", 140, 69.98),
                   ("WU2D120", 140, 159.99), ("WU2D120", 140, 280)])
problems = []
found = []
for u in units:
    x, y, z = vec(u, "P")
    if abs(x) > 0.005 or abs(vec(u, "R")[1]) > 0.01:
        problems.append(f"{reference(u)} at {(x, y, z)} is not along wall A facing the room")
    found.append((reference(u), round(y, 2), round(z, 2)))
if sorted(found) != expected:
    problems.append(f"the units are {sorted(found)}, not {expected}")
report(problems)
PY
echo "e2e: all steps passed"
