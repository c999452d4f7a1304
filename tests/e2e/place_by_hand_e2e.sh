#!/usr/bin/env bash
# Units placed by hand in the sample kitchen with the real mouse and keyboard (xdotool, moves
# at a person's pace), on the screen and data copy of the other scripts:
#   the insert flyout's Cabinet, its default base unit (BU2D60) placed by hand with space
#   pressed on the way (the angle free): brought within 20 cm of the right wall z = 400 it turns
#   its back to it; then the tall larder unit (TU1D60R) placed by hand: on its way it goes with
#   the cursor by the fern, and lands where clicked in the open; the appliance flyout's fridge
#   (FR-INT) placed by hand where clicked;
#   the base unit dragged along the right wall with the cursor 8 to 10 cm from it; Ctrl+S;
#   File > Exit; `vlcr-data decode` of the saved project checked against positions worked out
#   by hand (below).
# Usage: place_by_hand_e2e.sh <build folder>. Pictures of each step go to
# <build folder>/e2e-by-hand/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-by-hand

# The pointer carried from where it is to a plan point in $3 moves (8 by default), each taken by
# the program before the next.
# plan_at gives a point of the main window's client area, which a window manager's title bar
# moves down on the screen.
walk_to() {
    read -r tx ty <<< "$(plan_at "$1" "$2")"
    main_place
    tx=$((mx + tx)); ty=$((my + ty))
    eval "$(xdotool getmouselocation --shell)"
    local n=${3:-8}
    for i in $(seq 1 "$n"); do
        xdotool mousemove $((X + (tx - X) * i / n)) $((Y + (ty - Y) * i / n))
        settled "the program did not settle on the pointer's way to ($1, $2)"
    done
}
# A drag with the left button held from one plan point to another in eight moves.
drag() {
    read -r sx sy <<< "$(plan_at "$1" "$2")"
    point "$sx" "$sy"; settled "the program did not settle with the pointer at ($1, $2)"
    xdotool mousedown 1; settled "the program did not settle on the press at ($1, $2)"
    walk_to "$3" "$4"
    xdotool mouseup 1; settled "the program did not settle on the release at ($3, $4)"
}
# The insert flyout's entry at height $1 (Cabinet 113, Appliance 175); its dialog has no name
# to wait on at its first showing: the script waits for a dialog over the main window with the
# focus.
open_insert() {
    flyout_pick 176 51 230 "$1"
    wait_flyout_dialog "the insert flyout's entry at $1 opened no dialog"
}
tall="255,149,96"  # the units' plan fill (2D colours "ID_BASE"; the tall units share it)

saved="$work/data/Docs/Sample kitchen.vlp"
step "start with the sample kitchen"
start_project "$saved" 01-kitchen-opened

step "Cabinet: the base unit placed by hand, space freeing its angle on the way"
open_insert 113
shot 02-cabinet-dialog
dclick ^ -19 198                  # "Place by hand" (the dialog's first showing)
walk_to 200 250
keys space
walk_to 200 300 4
# On the way to (190, 392) its right side comes within 20 cm of the wall z = 400 while its back
# is far from anything: it turns its back to that wall (worked out below).
walk_to 190 392 4
shot 03-base-turned
click_here "the plan"
shot 04-base-placed

step "Tall unit: with the cursor by the fern, then placed in the open"
dclick ^ 95 -232                  # the group combo (the dialog shown again, 15 px taller)
dclick = -295 -171                # "Tall units": the larder unit, 60 cm, comes chosen
shot 05-tall-units
dclick = -19 204                  # "Place by hand"
walk_to 380 250 6
walk_to 280 300 6
shot 06-tall-by-the-fern
# At the cursor's (280, 300) its probes meet the wall z = 0 300 away, the wall z = 400 40 away
# and the oven unit 224 away: nothing within 20 cm, its back-left corner goes under the
# cursor: its footprint x 280..336, z 300..360 (over the fern's outline, which does not stop
# it) covers (320, 310), which stands 47 and more from where it was before (x from 347).
read -r ox oy <<< "$(plan_at 320 310)"
seen=$(pixel_of "$shots/06-tall-by-the-fern.png" "$ox" "$oy")
colour_near "$seen" "$tall" 24 || fail "the tall unit does not go with the cursor by the fern ($seen)"
walk_to 200 150
click_here "the plan"
shot 07-tall-placed
dclick ^ 281 272                  # the dialog's close button

step "Appliance: the fridge placed by hand"
open_insert 175
dclick ^ -326 top+50              # "Fridges": the integrated fridge comes chosen
shot 08-fridges
dclick = -47 bottom-94            # "Place by hand"
walk_to 300 200 6
walk_to 200 260 6
click_here "the plan"
shot 09-fridge-placed
dclick ^ 309 bottom-24            # the dialog's close button

step "drag the base unit along the right wall, the cursor 8 to 10 cm from it"
drag 200 392 235 390
shot 10-base-dragged

step "Ctrl+S, then File > Exit without a question"
save_and_exit "$saved"

step "the saved project"
check_saved "$saved" "the units placed by hand are not where worked out (see above)" <<'PY'
import sys

from saved_plan import read_units, reference, vec, report

root, units = read_units()
problems = []
if len(units) != 15:
    problems.append(f"{len(units)} units, not the sample's 12 and the 3 placed")
# The screen points stand 1.225 pixels per centimetre, rounded: targets within 1.5 cm.
def check(name, unit, at, turn):
    x, y, z = vec(unit, "P")
    t = vec(unit, "R")[1] % 360
    if abs(x - at[0]) > 1.5 or abs(z - at[2]) > 1.5 or (at[1] is not None and abs(y - at[1]) > 0.01) \
            or abs(t - turn) > 0.01:
        problems.append(f"{name} stands at {x, y, z} turned {t}, not at {at} turned {turn}")

def one(ref, pick=lambda u: True):
    found = [u for u in units if reference(u) == ref and pick(u)]
    if len(found) != 1:
        problems.append(f"{len(found)} units {ref} where one is looked for")
        return None
    return found[0]

# Base unit (60 x 56, 10 cm plinth), placed with the angle free, the cursor from (200, 300) to
# (190, 392) in four moves: at the first, (197.5, 323), its width axis is +z, its right probe
# from (197.5, 383) meets the wall z = 400 17 away (face normal (0, 0, -1)), its left one the
# wall z = 0 323 away, its back one (-x) the oven unit 141 away: the right side is nearer than
# 20 cm, the back is not, so the side snap with the angle free turns it flat to that face:
# N = (-1, 0, 0), yaw 270, turn 270 - 180 = 90, its width now along +x and its back towards
# +z. The next two moves leave its back 54 and 31 from the wall and its sides beyond 20 cm: it
# follows the cursor; at the last, (190, 392), its back is 8 from the wall and its left side 30
# from the wall x = 160: straight back onto the wall, turned flat to it again (90):
# (190, 10, 400). Dragged, grabbed at (200, 392) and let go at (235, 390): its back 8 to 10
# from the wall and its sides 40 (the wall x = 160) and more from anything: straight back onto
# the wall each step, the turn kept: (235, 10, 400).
base = one("BU2D60", lambda u: vec(u, "P")[2] > 300)
if base is not None:
    check("the base unit dragged along the right wall", base, (235, 10, 400), 90)
# Tall unit (60 x 56): at the click's (200, 150) its probes meet the wall z = 0 150 away, the
# base unit's side 134 away and the wall x = 0 200 away: it follows the cursor, unturned.
tall = one("TU1D60R")
if tall is not None:
    check("the tall unit", tall, (200, 10, 150), 0)
# Fridge: at the click's (200, 260), the tall unit's side 50 away, the base unit's 28 away
# (beyond the catch distance) and the wall x = 0 200 away: it follows the cursor, unturned.
fridge = one("FR-INT")
if fridge is not None:
    check("the fridge", fridge, (200, None, 260), 0)
report(problems)
PY
echo "e2e: all steps passed"
