#!/usr/bin/env bash
# What a designer sets in a room of the wizard stays set, driven by xdotool like wizard_e2e.sh
# (same screen, same maximised main window, a copy of the build's demo data folder):
#   the room wizard walked with every default to Finish (a door 80 wide on wall A at 20, a
#   window on A at 100); the edit-arch flyout's "Move door", a click on the door, "10,5" typed
#   and a click (the door starts 10.5 cm along A), the 3D view tilted to show wall A: the door
#   shows the single door's picture; "Change door", a click on it: the door dialog shows the
#   wizard's model (the single door), OK without a change; the paint flyout's
#   floor material: the oak boards as shown, Angle 45, the next tile measures, OK; the 3D view
#   again: the door as before, the boards turned; Save As "Wizard room.vlp",
#   File > Exit, the program started again with the file: the 3D view shows the same floor and
#   door, the floor material dialog opens on the angle 45; `vlcr-data decode` of the saved project: the door's block, model name and
#   picture are the single door's, the floor's angle 45 and its tile measures the chosen ones.
# The plan's placement after Finish is wizard_e2e.sh's (the same 400 x 300 room).
# In Spanish (e2e-es) the door dialog shows the single door's Spanish name, and the project is
# saved as "Cocina del asistente.vlp".
# Usage: wizard_room_edit_e2e.sh <build folder>. Pictures of each step go to
# <build folder>/e2e-wizard-room-edit/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-wizard-room-edit
source "$(dirname "$0")/texts_common.sh" "${VLCR_E2E_COUNTRY:-ENU}"
source "$(dirname "$0")/wizard_common.sh"

at() { plan_place 1.7625 200.28 149.22 "$1" "$2"; }
if [ "${VLCR_E2E_COUNTRY:-ENU}" = ESP ]; then
    single_door="Puerta sencilla"; save_as="Guardar como"; file="Cocina del asistente.vlp"
else
    single_door="Single door"; save_as="Save As"; file="Wizard room.vlp"
fi
# The paint flyout's floor material, and the 3D view turned down three steps (wall A's room
# face in view).
floor_material() { flyout_pick 533 51 593 301 0; wait_flyout_dialog "the paint flyout's floor material opened nothing"; }
# The moved door in the 3D view (its leaf's middle, measured on the picture): the single door's
# brown (149, 100, 60), not the blank white of a door without its picture.
door_shown() {
    local seen
    seen=$(pixel_of "$shots/$1.png" 455 215)
    colour_near "$seen" "149,100,60" 24 || fail "$1: the moved door shows $seen, not the single door's brown"
}
# The floor's middle in pictures $1 and $2 of the 3D view (client box measured on the picture):
# fewer than 50 pixels differ by more than 24. Boards turned otherwise differ in thousands, in
# lines thinner than the areas `same_view` compares.
floor_alike() {
    main_place
    /usr/bin/python3 - "$shots/$1.png" "$shots/$2.png" $((mx + 560)) $((my + 400)) $((mx + 1000)) $((my + 680)) <<'PY'
import sys
from PIL import Image, ImageChops
box = tuple(int(v) for v in sys.argv[3:7])
a, b = (Image.open(p).convert("RGB").crop(box) for p in sys.argv[1:3])
changed = sum(ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > 24 else 0).histogram()[255:])
print(f"the floor's middle: {changed} pixels differ")
sys.exit(0 if changed < 50 else 1)
PY
}
switch_view() { click 485 51; point 700 900; settled "the program did not settle on the switched view"; }   # 2D / 3D
tilt_down() {
    main_place
    for _ in 1 2 3; do click $((mw - 25)) $((mh - 65)); done
    point 700 900; settled "the program did not settle on the tilted view"
}

start_and_open_wizard
next_to_finish page
point 700 900; settled "the program did not settle on the wizard's room"
shot 01-wizard-room

step "Move door: the wizard's door, \"10,5\", a click"
flyout_pick 126 51 200 175        # the edit-arch flyout's "Move door"
read -r dx dy <<< "$(at -3 60)"
click "$dx" "$dy"
point $((dx + 10)) "$dy"; settled "the program did not settle with the pointer by the door"
keys 1 0 comma 5
point $((dx + 8)) "$dy"; settled "the program did not settle with the pointer by the door"
shot 02-door-typed
click $((dx + 8)) "$dy"
point 700 900; settled "the program did not settle on the moved door"
shot 03-door-moved
switch_view
tilt_down
shot 04-door-moved-3d
door_shown 04-door-moved-3d
switch_view

step "Change door: the dialog shows the single door; OK without a change"
flyout_pick 126 51 200 112        # the edit-arch flyout's "Change door"
read -r dx dy <<< "$(at -3 50)"
click "$dx" "$dy"
wait_flyout_dialog "a click on the moved door opened no dialog"
shot 05-door-dialog
dump door-dialog
# The single door chosen in the list of models, and listed there among the others.
[ "$(grep -cxF -- "$single_door" "$work/step-door-dialog.txt")" -eq 2 ] ||
    { cat "$work/step-door-dialog.txt"; fail "the door dialog does not show the single door chosen"; }
keys Return
wait_no_dialog "the door dialog stayed open"

step "Floor material: Angle 45, the next tile measures, OK"
floor_material
dclick ^ -119 118                 # Angle
keys ctrl+a
xdotool type --delay 80 "45"
dclick = 174 120                  # Tile measures
keys Down Return
shot 06-floor-dialog
dump floor-dialog-set
dclick = 105 203                  # OK
wait_no_dialog "the floor material dialog stayed open"
switch_view
shot 07-3d-live
door_shown 07-3d-live

step "File > Save As: $file; File > Exit; restart with the file"
saved="$work/data/Docs/$file"
menu_item Down Down Down Down
wait_window "^$save_as\$" "the Save As dialog did not open"
keys ctrl+a
xdotool type --delay 80 "$file"
settled "the program did not take the name typed"
press Return
wait_title "$file - Vellicor"
[ -s "$saved" ] || fail "Save As did not write $saved"
menu_item Up
wait_exit "the program did not end on File > Exit (a question?)"
start_project "$saved" 08-reopened
switch_view
tilt_down
shot 09-3d-reopened
door_shown 09-3d-reopened
# The floor's boards turned by 45 degrees and the door as they were before saving.
same_view 07-3d-live 09-3d-reopened areas || fail "the 3D view reopened differs from the one saved"
floor_alike 07-3d-live 09-3d-reopened || fail "the floor's boards reopened lie otherwise than saved"

step "the floor material dialog opens on the angle 45"
floor_material
shot 10-floor-dialog-reopened
dump floor-dialog-reopened
expect_texts floor-dialog-reopened "45"
keys Escape
wait_no_dialog "the floor material dialog stayed open"

step "the saved project's door and floor"
check_saved "$saved" "the saved door or floor is not as set (see above)" <<'PY'
import sys
from saved_plan import load, report

a = load(sys.argv[1]).find("A")
problems = []
print("floor:", a.get("Floor_Material_Angle"), a.get("Floor_Material_Measures"))
if a.get("Floor_Material_Angle") != "45":
    problems.append(f"the floor's angle is {a.get('Floor_Material_Angle')}, not 45")
if a.get("Floor_Material_Measures") in (None, "60cm x 60cm"):
    problems.append(f"the floor's tile measures are {a.get('Floor_Material_Measures')}")
doors = [d for w in a.findall("Wall") for d in w.findall("D")]
for d in doors:
    zs = sorted(float(p.get("Value").split(",")[2]) for p in d.findall("Point")[:2])
    print("door:", d.get("Material"), d.get("BlockName"), d.get("DWName"), zs)
if len(doors) != 1:
    problems.append(f"{len(doors)} doors, not 1")
else:
    d = doors[0]
    if (d.get("Material"), d.get("BlockName")) != ("lib/arch/doors/blocks/ad1.pgj", "ad1"):
        problems.append("the door is not the single door's block")
    if d.get("DWName") not in ("Single door", "Puerta sencilla"):
        problems.append(f"the door's model is {d.get('DWName')}")
report(problems)
PY
check_texts
echo "e2e: all steps passed"
