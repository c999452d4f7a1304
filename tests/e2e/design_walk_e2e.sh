#!/usr/bin/env bash
# A designer's changes to the sample kitchen end to end, driven by xdotool like the other
# scripts (same screen, same maximised main window, a copy of the build's demo data folder):
#   the edit-arch flyout's "Change window", a click on the window from x = 100 to 220 of the
#   wall on z = 0, "Casement window" and a width of 90 in the window dialog: the plan shows the
#   wall where the window no longer reaches at once, without the pointer moving; the paint
#   flyout's "2D colours", the base units' colour made 60,200,60: the base units show it at
#   once; the paint flyout's "Unit materials", "Oak melamine" for the carcase, OK for every
#   unit; File > Save; File > Exit without a question; `vlcr-data decode` of the saved project
#   checked (the window, the colour, every unit's carcase groups naming the oak and looked up by
#   that name).
# Points of dialogs are given from the middle of their client areas (e2e_common.sh's dclick).
# Usage: design_walk_e2e.sh <build folder>. Pictures of each step go to <build folder>/e2e-design/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-design

saved="$work/data/Docs/Sample kitchen.vlp"
green="60,200,60"
step "start with the sample kitchen"
start_project "$saved" 01-kitchen-opened
# The window's fill (white) at x = 110, the wall's at x = 280 between the windows.
read -r ox oy <<< "$(plan_at 110 -6)"
read -r rx ry <<< "$(plan_at 280 -6)"
wall=$(pixel_of "$shots/01-kitchen-opened.png" "$rx" "$ry")
before=$(pixel_of "$shots/01-kitchen-opened.png" "$ox" "$oy")
colour_near "$before" "$wall" 8 && fail "the window at x = 110 shows the wall's fill ($before) before the change"

step "Change window: Casement window, 90 wide"
flyout_pick 126 51 186 238        # the edit-arch flyout's "Change window"
read -r wx wy <<< "$(plan_at 160 -4)"
click "$wx" "$wy"
wait_dialog "clicking the window opened no dialog"
shot 02-window-dialog
dclick ^ -2 89                    # the models' list
shot 03-window-models
keys Up Return                    # "Casement window", the entry above "Tilt and turn window"
dclick ^ -83 -115                 # the width
keys ctrl+a; xdotool type --delay 80 "90"
shot 04-window-90
press Return
wait_no_dialog "the window dialog stayed open"
shot 05-window-changed
# Kept at its end at x = 220, the window now starts at x = 130: at x = 110 the wall shows.
seen=$(pixel_of "$shots/05-window-changed.png" "$ox" "$oy")
colour_near "$seen" "$wall" 8 || fail "at x = 110 the plan shows $seen, not the wall's $wall: the changed window is not drawn"

step "2D colours: the base units' colour 60,200,60"
flyout_pick 533 51 593 364        # the paint flyout's "2D colours"
wait_flyout_dialog "the paint flyout's 2D colours opened nothing"
shot 06-colours-dialog
dclick ^ 120 -188                 # the base units' swatch
shot 07-colour-chooser
for value in 60 200 60; do keys ctrl+a; xdotool type --delay 80 "$value"; keys Tab; done
dclick ^ -30 64                   # the chooser's OK
dclick ^ 0 180                    # the dialog's OK
wait_no_dialog "the 2D colours dialog stayed open"
shot 08-colours-applied
read -r bx by <<< "$(plan_at 28 230)"
seen=$(pixel_of "$shots/08-colours-applied.png" "$bx" "$by")
colour_near "$seen" "$green" || fail "the base unit at (28, 230) shows $seen, not the new colour $green"

step "Unit materials: Oak melamine for the carcase, every unit"
open_unit_materials 09-unit-materials
dclick ^ 2 -148                   # the carcase swatch's picker
shot 10-carcase-picker
dclick ^ -265 -189                # "Oak melamine" of the carcasses
apply_to_all_units 11-carcase-oak 12-units-oak

step "File > Save, then File > Exit without a question"
menu_save_and_exit "$saved"

step "The saved project"
check_saved "$saved" "the saved kitchen is not as changed (see above)" <<'PY'
import sys
from saved_plan import load, report

root = load(sys.argv[1])
problems = []
walls = root.find("A").findall("Wall")
spans = []
for wall in walls:
    for w in wall.findall("W"):
        xs = sorted(float(p.get("Value").split(",")[0]) for p in w.findall("Point")[:2])
        spans.append((xs[0], xs[1], w.get("DWName")))
print("windows:", spans)
if (130.0, 220.0, "Casement window") not in [(round(a, 1), round(b, 1), n) for a, b, n in spans]:
    problems.append("no 90 wide casement window from x = 130 to 220")
base = [c for c in root.findall("C") if c.get("ID") == "ID_BASE"]
if not base or base[0].get("Color") != "0,60,200,60":
    problems.append(f"the base units' colour is {base[0].get('Color') if base else None}")
cabinets = [u for u in root.findall("U") if u.get("IsAccessory") != "1"]
for unit in cabinets:
    for group in unit.iter("G"):
        if group.get("Layer") in ("_1_OU", "_1_IN"):
            if (group.get("Material"), group.get("HM")) != ("CARC-OAK", "0"):
                problems.append(f"a carcase group holds {group.get('Material')} HM {group.get('HM')}")
print(f"{len(cabinets)} cabinets checked")
report(problems)
PY
echo "e2e: all steps passed"
