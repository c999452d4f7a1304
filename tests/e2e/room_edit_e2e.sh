#!/usr/bin/env bash
# Editing the sample room end to end, driven by xdotool like project_e2e.sh (same screen, same
# maximised main window, a copy of the build's demo data folder):
#   Ctrl+O "Docs/Sample room.vlp"; the arch flyout's "Pillar", a 40 x 30 pillar typed into its
#   measures dialog, then the pillar follows the cursor with its back 5 cm from the wall on
#   x = 0 and a click places it (it snaps back against the wall); the edit-arch flyout's "Move door", a click on
#   the door of the wall on x = 0, "50" typed and a click (the door starts 50 cm along the wall);
#   the top bar's Delete, a click on the window from x = 340 to 440 of the wall on z = 0, and Yes
#   to the question; Ctrl+S; File > Exit without a question; the program started again with the
#   file; `vlcr-data decode` of the saved project and its "A" element checked: two pillars, the
#   new one 40 x 30 with its back on the wall's room face (x = 0), the door from z = 50 to
#   132.5, and on the wall on z = 0 only the window from x = 100 to 220.
# The plan's home placement of the sample room: e2e_common.sh's `plan_at` (the room's inner
# corners were measured on the picture).
# Usage: room_edit_e2e.sh <build folder>. Pictures of each step go to <build folder>/e2e-room/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-room

# The main window's point of a plan point (x, z) in drawing units (cm).
at() { plan_at "$@"; }

step "start; Escape on the start dialog; open the sample room"
start
keys Escape
wait_title "$untitled_title"
open_doc "Sample room.vlp" 01-file-dialog
shot 02-sample-opened

step "Pillar: 40 wide, 30 deep in its dialog; placed 5 cm from the wall on x = 0"
flyout_pick 76 51 130 238        # the arch flyout's "Pillar"
wait_window '^Insert Pillar$' "the pillar's measures dialog did not open"
# Height (focused), Width, Depth.
keys Tab ctrl+a; xdotool type --delay 80 "40cm"; keys Tab ctrl+a; xdotool type --delay 80 "30cm"
shot 03-pillar-dialog
keys Return
# The pillar's back-left corner follows the cursor; its depth runs along +x from its back, its
# width along +z: at (5, 220) its back is 5 cm from the wall, between the door and the corner.
read -r px py <<< "$(at 5 220)"
point $((px - 20)) $((py - 20)); settled "the program did not settle on the pointer's way"
point "$px" "$py"; settled "the program did not settle with the pointer at the pillar's place"
shot 04-pillar-following
click "$px" "$py"
shot 05-pillar-placed

step "Move door: the door of the wall on x = 0, \"50\", a click"
flyout_pick 126 51 200 175        # the edit-arch flyout's "Move door"
read -r dx dy <<< "$(at -6 100)"
click "$dx" "$dy"
point "$dx" $((dy + 10)); settled "the program did not settle with the pointer by the door"
keys 5 0
point "$dx" $((dy + 8)); settled "the program did not settle with the pointer by the door"
shot 06-door-typed-50
click "$dx" $((dy + 8))
shot 07-door-moved

step "Delete the window from x = 340 to 440: Yes"
read -r wx wy <<< "$(at 390 -6)"
click 377 51                      # the top bar's Delete
click "$wx" "$wy"
wait_window '^Vellicor$' "deleting the window asked nothing"
shot 08-delete-question
keys alt+y
wait_no_window '^Vellicor$' "Yes did not close the question"
settled "the program did not settle after deleting the window"
shot 09-window-deleted
# Where the window was, the wall's own fill shows, as on the same wall between the windows
# (x = 280), not the window's white. (The plan's fills are shaded by a few levels along a wall.)
read -r rx ry <<< "$(at 280 -6)"
wall=$(pixel_of "$shots/09-window-deleted.png" "$rx" "$ry")
near() { /usr/bin/python3 -c "import sys; a, b = ($1), ($2); sys.exit(0 if max(abs(p - q) for p, q in zip(a, b)) <= 8 else 1)"; }
seen=$(pixel_of "$shots/09-window-deleted.png" "$wx" "$wy")
near "$seen" "$wall" || fail "at the deleted window the plan shows $seen, not the wall's $wall"
before=$(pixel_of "$shots/08-delete-question.png" "$wx" "$wy")
! near "$before" "$wall" || fail "the window's place showed the wall's fill ($before) before it was deleted"

step "Ctrl+S, then File > Exit without a question"
saved="$work/data/Docs/Sample room.vlp"
save_and_exit "$saved"

step "Restart with the file"
start "$saved"
keys Escape
wait_title "Sample room.vlp - Vellicor"
settled "the program did not settle on the reopened room"
shot 10-reopened

step "The saved project's \"A\" element"
"$build/bin/vlcr-data" decode "$saved" "$work/saved.xml"
/usr/bin/python3 - "$work/saved.xml" <<'PY' || fail "the saved room is not as edited (see above)"
import sys
import xml.etree.ElementTree as ET

a = ET.parse(sys.argv[1]).getroot().find("A")
def points(e):
    return [tuple(float(v) for v in p.get("Value").split(",")) for p in e.findall("Point")]
def cm(text):
    return float(text.replace("cm", ""))
problems = []

pillars = a.findall("Pillar")
if len(pillars) != 2:
    problems.append(f"{len(pillars)} pillars, not 2")
else:
    new = pillars[1]
    px, _, pz = (float(v) for v in new.get("Position").split(","))
    turn = float(new.get("Rotation").split(",")[1])
    # Not turned (the angle stays locked): the footprint is the position plus its points.
    xs = [px + p[0] for p in points(new)]
    zs = [pz + p[2] for p in points(new)]
    print(f"new pillar: {new.get('Width')} x {new.get('Depth')}, turned {turn}, "
          f"x {min(xs)}..{max(xs)}, z {min(zs)}..{max(zs)}")
    if (cm(new.get("Width")), cm(new.get("Depth"))) != (40, 30):
        problems.append("the new pillar is not 40 x 30")
    if abs(turn) > 0.01:
        problems.append(f"the new pillar turned by {turn}")
    if abs(min(xs)) > 0.5 or abs(max(xs) - min(xs) - 30) > 0.5:
        problems.append("the new pillar does not stand against the wall on x = 0")
    if not (142.5 <= min(zs) and max(zs) <= 340):
        problems.append("the new pillar is not between the door and the corner")

walls = a.findall("Wall")
doors = walls[0].findall("D")
if len(doors) != 1:
    problems.append(f"the first wall has {len(doors)} doors")
else:
    zs = sorted(p[2] for p in points(doors[0])[:2])
    print(f"door: z {zs[0]}..{zs[1]}")
    if abs(zs[0] - 50) > 0.05 or abs(zs[1] - 132.5) > 0.05:
        problems.append(f"the door spans z {zs[0]}..{zs[1]}, not 50..132.5")

last = [w for w in walls if points(w)[:2] == [(520, 0, 0), (0, 0, 0)]]
if len(last) != 1:
    problems.append("the wall on z = 0 is missing")
else:
    spans = sorted(tuple(sorted(p[0] for p in points(w)[:2])) for w in last[0].findall("W"))
    print(f"windows on z = 0: {spans}")
    if spans != [(100, 220)]:
        problems.append(f"the windows on z = 0 span {spans}, not only 100..220")
for p in problems:
    print("problem:", p)
sys.exit(1 if problems else 0)
PY
echo "e2e: all steps passed"
