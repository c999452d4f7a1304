#!/usr/bin/env bash
# The room wizard walked with every default, driven by xdotool like wizard_e2e.sh (same screen,
# same maximised main window, a copy of the build's demo data folder): start, Escape on the
# start dialog; the arch flyout's "Room wizard"; then Next on every page as offered (the
# rectangle 400 x 300, a door on B, a window on A, walls A and B furnished, Aldermoor with its
# appliances, each element where its step proposes it) until the wizard ends with Finish. No
# Next may be refused: a message box after a Next fails the walk. File > Save As
# "Default kitchen.vlp";
# File > Exit; `vlcr-data decode` of the saved project: every element where its step proposed
# it.
# Usage: wizard_defaults_e2e.sh <build folder>. Pictures of each step go to
# <build folder>/e2e-wizard-defaults/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-wizard-defaults
source "$(dirname "$0")/wizard_common.sh"

# The visible windows that have a name, one id a line.
named_windows() { windows_named '.' | sort; }

start_and_open_wizard
known=$(named_windows)

step "Next on every page as offered, to Finish"
# A Next answered by a new window (a message box) is refused.
not_refused() {
    local new
    new=$(comm -13 <(echo "$known") <(named_windows))
    if [ -n "$new" ]; then
        shot "refused-$1"
        fail "page $1: Next was answered by \"$(xdotool getwindowname "$(echo "$new" | head -1)")\""
    fi
}
next_to_finish page not_refused
echo "the wizard ended after $pages pages"
point 1500 950; settled "the program did not settle on the furnished room"
shot 02-furnished

step "File > Save As: Default kitchen.vlp"
# A new project's Save As starts in the data folder's Docs.
saved="$work/data/Docs/Default kitchen.vlp"
menu_item Down Down Down Down
wait_window '^Save As$' "the Save As dialog did not open"
keys ctrl+a
xdotool type --delay 80 "Default kitchen.vlp"
settled "the program did not take the name typed"
press Return
wait_title "Default kitchen.vlp - Vellicor"
[ -s "$saved" ] || fail "Save As did not write $saved"
menu_item Up
wait_exit "the program did not end on File > Exit (a question?)"

step "the saved project's elements"
check_saved "$saved" "the saved units are not the proposed kitchen (see above)" <<'PY'
import sys
from saved_plan import read_units, reference, vec, report

_, units = read_units()
# Worked by hand (wizard_tests' default walk): a door on A at 20 (zone 10..110), a window on
# A at 100 (zone 90..210); the sink past the door's zone at 110, the 45 cm dishwasher front
# right behind it at 170, the hob's unit at 215 with the hood over it; all along wall A (x = 0,
# z along A). The tall unit and the fridge housing do not fit on A: they stand on B.
along_a = {(reference(u), round(vec(u, "P")[2], 2)) for u in units if abs(vec(u, "P")[0]) < 0.005}
problems = [f"no {ref} at {z} along wall A" for ref, z in
            [("BUSK60", 110), ("BUDW45", 170), ("BUOV60", 215), ("WUHD60", 215)]
            if (ref, z) not in along_a]
# Along B (z = 400, x from A's end into the room): past the corner unit at 90, the fridge
# housing right behind it at 150.
along_b = {(reference(u), round(vec(u, "P")[0], 2)) for u in units if abs(vec(u, "P")[2] - 400) < 0.005}
problems += [f"no {ref} at {x} along wall B" for ref, x in [("TUOV60", 90), ("TUFR60", 150)]
             if (ref, x) not in along_b]
report(problems)
PY
echo "e2e: all steps passed"
