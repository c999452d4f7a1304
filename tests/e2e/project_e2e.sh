#!/usr/bin/env bash
# Vellicor end to end on a copy of the build's demo data folder, driven by xdotool on the X
# display this runs on (ctest runs it on an X server of its own, 1600 x 1000, bare and under a
# window manager; bar buttons, menus and plan points are given in the main window's client
# area):
#   start, Escape on the start dialog, Ctrl+O and "Docs/Sample room.vlp" in the file dialog,
#   2D/3D (the room's floor and walls are seen in 3D) and back, the bottom bar's camera steps, a
#   left-drag orbit in 3D, the arch flyout's "Draw walls" with Yes to lose the room, then 400
#   Right 300 Up 400 Left 300 Down (the outline closes on the start); File > Save As into a new
#   file through the desktop's file dialog; File > Exit ends the program without a question; it
#   is started again with the file as its argument, and the saved file holds four walls on
#   400 x 300. Then a change and File > Exit: Cancel on the question keeps the program running,
#   No ends it and leaves the file as it was.
# The steps go through the menus, the accelerators and the bars: there is no window manager
# under Xvfb to close the window politely.
# Usage: project_e2e.sh <build folder>. Pictures of each step go to <build folder>/e2e/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e

# The view on the screen, "left top right bottom": 8 px in from the client area's left, 75
# below its top, 52 in from its right and 48 above its bottom (the bars around it).
view_box() { main_place; echo $((mx + 8)) $((my + 75)) $((mx + mw - 52)) $((my + mh - 48)); }
# The view is painted all over: none of the window's own background (246, 245, 244) shows
# inside it, as where a frame of an older, smaller size was left.
check_view_filled() {
    /usr/bin/python3 - "$1" $(view_box) <<'PY' || fail "the view is not painted all over ($1)"
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
left, top, right, bottom = map(int, sys.argv[2:6])
bare = sum(1 for y in range(top + 5, bottom - 4, 8) for x in range(left + 4, right - 4, 8)
           if im.getpixel((x, y)) == (246, 245, 244))
print(f"view: {bare} samples of the window's background")
sys.exit(0 if bare == 0 else 1)
PY
}
# The plan after a room was drawn: its walls' grey fill (180, 180, 180) lies whole in the view
# with its middle near the view's middle.
check_room_centred_in_plan() {
    /usr/bin/python3 - "$1" $(view_box) <<'PY' || fail "the plan is not centred on the drawn room ($1)"
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
left, top, right, bottom = map(int, sys.argv[2:6])
xs, ys = [], []
for y in range(top, bottom + 1, 2):
    for x in range(left, right, 2):
        r, g, b = im.getpixel((x, y))
        if abs(r - 180) < 4 and abs(g - 180) < 4 and abs(b - 180) < 4:
            xs.append(x)
            ys.append(y)
if not xs:
    print("plan: no wall seen")
    sys.exit(1)
box = (min(xs), min(ys), max(xs), max(ys))
middle = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
print(f"plan: walls in {box}, middle {middle}")
inside = box[0] > left + 12 and box[1] > top + 12 and box[2] < right - 12 and box[3] < bottom - 12
sys.exit(0 if inside and abs(middle[0] - (left + right) / 2) < 80 and abs(middle[1] - (top + bottom) / 2) < 80 else 1)
PY
}
# What the 3D view shows, sampled every 20 px over the view: the sample room's wood floor (red
# well over blue) and its blue walls must be seen, not only the grey clear colour (230, 230,
# 230).
room_in_3d() {
    /usr/bin/python3 - "$1" $(view_box) <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
left, top, right, bottom = map(int, sys.argv[2:6])
wood = blue = clear = total = 0
for y in range(top + 20, bottom - 12, 20):
    for x in range(left + 22, right - 18, 20):
        r, g, b = im.getpixel((x, y))
        total += 1
        if abs(r - 230) < 4 and abs(g - 230) < 4 and abs(b - 230) < 4:
            clear += 1
        elif r - b > 25:
            wood += 1
        elif b - r > 25:
            blue += 1
print(f"3D view: {wood} wood, {blue} blue, {clear} clear of {total} samples")
sys.exit(0 if wood > total * 0.10 and blue > total * 0.03 else 1)
PY
}
# The 3D view once it shows the room (drawing the first 3D frame takes a while on a loaded
# machine): its picture is $1.
shows_room_in_3d() { shot "$1" && room_in_3d "$shots/$1.png"; }
wait_room_in_3d() { wait_for shows_room_in_3d "$1" || fail "the 3D view does not show the room ($shots/$1.png)"; }
# The arch flyout of the top bar, then its "Draw walls".
draw_walls() { flyout_pick 76 51 170 113; }
# A closed outline typed from the plan's origin.
type_outline() {
    local w=$1 d=$2
    keys ${w//?/& } Right; keys ${d//?/& } Up; keys ${w//?/& } Left; keys ${d//?/& } Down
    point 700 520; settled "the program did not settle after the outline"
}

step "start; the start dialog above the main window; Escape on it"
start
shot 01-start-dialog
# The start dialog stands above its owner in the stack and has the X server's keyboard focus,
# bare and under a window manager.
find_window '^Vellicor$' "the start dialog is not shown"
start_dialog=$window
find_window ' - Vellicor$' "the main window is not shown"
main_window=$window
# Under a window manager the main window is mapped a moment after the dialog shows, and the
# dialog is raised again over it.
stack_order() { stack | tr ' ' '\n' | grep -n -x -e "$start_dialog" -e "$main_window" | cut -d: -f2 | tr '\n' ' '; }
dialog_above_main() { [ "$(stack_order)" = "$main_window $start_dialog " ]; }
wait_for dialog_above_main || fail "the start dialog is not above the main window (stack: $(stack_order))"
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$start_dialog" ] || fail "the start dialog does not have the focus"
keys Escape
wait_title "$untitled_title"
shot 01-empty-plan
check_view_filled "$shots/01-empty-plan.png"

step "The Help menu drops down and closes"
click 61 11
wait_for menu_shown || fail "the Help menu did not drop down"
shot 01-help-menu
running || fail "the program ended on opening the Help menu"
# Closed with a click on its title: Escape left this menu shown (with the keys) and the menu bar
# took no further click, also before the waits changed (then the first Ctrl+O closed it).
click 61 11
no_menu_shown() { ! menu_shown; }
wait_for no_menu_shown || fail "a click on its title did not close the Help menu"

step "File Open: Docs/Sample room.vlp"
open_doc "Sample room.vlp" 02-file-dialog
shot 03-sample-opened

step "2D/3D, the bottom bar's steps, a left-drag orbit, back to 2D"
click 485 51
wait_room_in_3d 04-3d
# The bottom bar's buttons stand 24 px above the client area's bottom.
main_place
click 644 $((mh - 24)); click 744 $((mh - 24)); click 793 $((mh - 24))
point 700 500; settled "the program did not settle at the orbit's start"
xdotool mousedown 1; settled "the program did not settle on the orbit's press"
point 760 500; settled "the program did not settle on the orbit's way"
point 820 520; settled "the program did not settle on the orbit's way"
xdotool mouseup 1; settled "the program did not settle on the orbit's release"
shot 05-3d-orbited
click 485 51
shot 06-2d

step "Draw walls: Yes, then 400 Right 300 Up 400 Left 300 Down"
draw_walls
shot 07-lose-room-question
keys Return
type_outline 400 300
shot 08-drawn-room
check_room_centred_in_plan "$shots/08-drawn-room.png"
running || fail "the program ended while drawing"

step "File > Save As: Drawn room.vlp beside the sample"
saved="$work/data/Docs/Drawn room.vlp"
menu_item Down Down Down Down
wait_window '^Save As$' "the Save As dialog did not open"
shot 09-save-as-dialog
keys ctrl+a
xdotool type --delay 80 "Drawn room.vlp"
settled "the program did not take the name typed"
press Return
wait_title "Drawn room.vlp - Vellicor"
[ -s "$saved" ] || fail "Save As did not write $saved"

step "File > Exit: no question, the program ends"
menu_item Up
wait_exit "the program did not end on File > Exit (a question?)"

step "Restart with the file"
start "$saved"
keys Escape
wait_title "Drawn room.vlp - Vellicor"
shot 10-restarted

step "The saved project: four walls on 400 x 300"
"$build/bin/vlcr-data" decode "$saved" "$work/saved.xml"
walls=$(grep -c '<Wall ' "$work/saved.xml" || true)
[ "$walls" -eq 4 ] || fail "$walls walls saved, not 4"
# The floor's corners span 400 by 300 in the plan (z and x of its points).
extent=$(awk '/<Floor /{f=1} f && /<Point /{match($0,/Value="[^"]*"/); split(substr($0,RSTART+7,RLENGTH-8),p,",");
              if(n==0||p[1]<x0)x0=p[1]; if(n==0||p[1]>x1)x1=p[1]; if(n==0||p[3]<z0)z0=p[3]; if(n==0||p[3]>z1)z1=p[3]; n++}
              f && /<\/Floor>/{f=0} END{printf "%g x %g", z1-z0, x1-x0}' "$work/saved.xml")
[ "$extent" = "400 x 300" ] || fail "the floor spans $extent, not 400 x 300"

step "A change, then File > Exit: Cancel stays, No ends and leaves the file"
before=$(md5sum "$saved")
draw_walls
keys Return
type_outline 200 200
shot 11-changed
menu_item Up
wait_window '^Vellicor$' "File > Exit did not ask about the changed project"
shot 12-save-changes-question
keys Escape
running || fail "the program ended on Cancel"
wait_title "Drawn room.vlp - Vellicor"
menu_item Up
wait_window '^Vellicor$' "File > Exit did not ask again"
press alt+n
wait_exit "the program did not end on No"
[ "$(md5sum "$saved")" = "$before" ] || fail "No changed the saved file"
echo "e2e: all steps passed"
