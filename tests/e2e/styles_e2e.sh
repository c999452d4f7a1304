#!/usr/bin/env bash
# The kitchen's style kept through Unit materials and into the next cabinet, end to end, driven
# by xdotool like the other scripts (same screen, same maximised main window, a copy of the
# build's demo data folder):
#   the paint flyout's "Style": Shaker (framed) in cream with the oak carcass (and the grey stone
#   worktop it offers first), every unit; the paint flyout's "Unit materials": its worktop
#   swatch's picker opens on the kitchen's worktop (the stone, among the worktops), "Oak block"
#   picked, OK for every unit (the door swatch shows the kitchen's own "Shaker (framed)", which
#   untouched the units must not take); File > Save, File > Exit; a restart with the file; the insert flyout's Cabinet,
#   its base unit placed by hand in the open; Ctrl+S, File > Exit; `vlcr-data decode` of the
#   saved project checked: every cabinet keeps the Shaker doors, the cream finish and the oak
#   carcass and has the oak worktop; the new one too (the worktop chosen for every unit is the
#   kitchen's look from then on), and carries the kitchen's style.
# Points of dialogs are given from the middle of their client areas (e2e_common.sh's dclick).
# Usage: styles_e2e.sh <build folder>. Pictures of each step go to <build folder>/e2e-styles/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-styles

saved="$work/data/Docs/Sample kitchen.vlp"
step "start with the sample kitchen"
start_project "$saved" 01-kitchen-opened

step "Style: Shaker (framed), cream, oak carcass, every unit"
flyout_pick 533 51 593 112        # the paint flyout's "Style"
wait_flyout_dialog "the paint flyout's Style opened nothing"
dclick ^ -380 -49                 # "Shaker (framed)" in the models
dclick ^ -74 -240                 # "Cream", its second finish
dclick ^ -74 -62                  # "Oak carcass"
shot 02-style-chosen
dclick ^ 163 284                  # OK, "Apply to all units" ticked
wait_no_dialog "the style dialog stayed open"
shot 03-styled

step "Unit materials: the worktop alone, every unit"
open_unit_materials 04-unit-materials
dclick ^ 169 -19                  # the worktop swatch's picker
shot 05-worktop-picker
# The picker shows the worktops with the kitchen's stone chosen: "Grey stone" (the second
# entry) is drawn selected, "Oak block" (the first) is not.
read -r px py pw ph <<< "$(geometry "$(top_dialog)")"
stone=$(screen pixel "$shots/05-worktop-picker.png" $((px + pw / 2 - 287)) $((py + ph / 2 - 131)))
oak=$(screen pixel "$shots/05-worktop-picker.png" $((px + pw / 2 - 339)) $((py + ph / 2 - 131)))
selected="53,132,228"
colour_near "$stone" "$selected" 40 || fail "the worktop picker shows the stone unselected ($stone)"
colour_near "$oak" "$selected" 40 && fail "the worktop picker shows the oak selected ($oak)"
dclick ^ -322 -189                # "Oak block"
apply_to_all_units 06-worktop-oak 07-units-oak-worktop

step "File > Save, then File > Exit without a question"
menu_save_and_exit "$saved"

step "restart with the file; Cabinet: the base unit placed by hand in the open"
start_project "$saved" 08-reopened
flyout_pick 176 51 230 113        # the insert flyout's "Cabinet"
wait_flyout_dialog "the insert flyout's Cabinet opened no dialog"
shot 09-cabinet-dialog
dclick ^ -19 198                  # "Place by hand" (the dialog's first showing)
read -r tx ty <<< "$(plan_at 200 250)"
glide $((tx - 40)) $((ty - 40)) "$tx" "$ty"
click_here "the plan"
shot 10-cabinet-placed
dclick ^ 281 272                  # the dialog's close button (shown again, 15 px taller)

step "Ctrl+S, then File > Exit without a question"
save_and_exit "$saved"

step "the saved project"
check_saved "$saved" "the kitchen lost its style (see above)" <<'PY'
import sys

from saved_plan import read_units, reference, report

root, units = read_units()
problems = []
if len(units) != 13:
    problems.append(f"{len(units)} units, not the sample's 12 and the one placed")
cabinets = [u for u in units if u.get("IsAccessory") != "1" and u.get("IsAppliance") != "1"]


def layers(unit):
    # The unit's own groups, not those of the "Style" it carries.
    own = {}
    for category in unit.findall("Category"):
        for group in category.iter("G"):
            own[group.get("Layer")] = group.get("Material")
    return own


def doors(unit):
    tab = next((t for t in unit.findall("Tab") if t.get("Cabinet") == "1"), None)
    found = set()
    for tab_var in (tab.findall("TabVar") if tab is not None else []):
        if tab_var.get("Kind") == "kDoor":
            found |= {(i.get("K"), i.get("ID")) for i in tab_var.findall("I")}
    return found


placed = units[-1]
for unit in cabinets:
    name = reference(unit)
    own = layers(unit)
    # The worktop chosen for every unit became the kitchen's: a cabinet inserted later takes it.
    for layer, material in (("_1_OU", "CARC-OAK"), ("_D_D1", "SHAKER-CREAM"), ("_5_M3", "TOP-OAK")):
        if own.get(layer) != material:
            problems.append(f"{name}: {layer} holds {own.get(layer)}, not {material}")
    kinds = dict(doors(unit))
    if kinds.get("kDoor") not in (None, "SHAKER-D"):
        problems.append(f"{name}: its doors are {kinds.get('kDoor')}, not SHAKER-D")
if reference(placed) != "BU2D60" or dict(doors(placed)).get("kDoor") != "SHAKER-D":
    problems.append(f"the placed unit {reference(placed)} has the doors {doors(placed)}")
styles = placed.findall("Style")
ids = [v.get("Value") for s in styles for v in s.findall("UIVar") if v.get("Name") == "StyleID"]
if ids != ["SHAKER-CREAM"]:
    problems.append(f"the placed unit carries the style {ids}, not SHAKER-CREAM")
print(f"{len(cabinets)} cabinets checked")
report(problems)
PY
echo "e2e: all steps passed"
