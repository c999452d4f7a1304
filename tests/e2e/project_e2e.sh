#!/usr/bin/env bash
# Vellicor end to end on a copy of the build's demo data folder, driven by xdotool on the X
# display this runs on (ctest runs it under xvfb-run with a 1600 x 1000 screen; the main window
# is maximised at the origin, so bar buttons have fixed places):
#   start, Escape on the start dialog, Ctrl+O and "Docs/Sample room.vlp" in the file dialog,
#   2D/3D and back, the bottom bar's camera steps, a left-drag orbit in 3D, the arch flyout's
#   "Draw walls" with Yes to lose the room, then 400 Right 300 Up 400 Left 300 Down (the outline
#   closes on the start), Ctrl+S; the program is ended and started again with the file as its
#   argument; the saved file holds four walls on 400 x 300.
# The steps go through the accelerators and the bars: there is no window manager under Xvfb to
# close the window politely.
# Usage: project_e2e.sh <build folder>. Pictures of each step go to <build folder>/e2e/.
set -euo pipefail

build=$(cd "$1" && pwd)
shots="$build/e2e"
work=$(mktemp -d /tmp/vlcr-e2e-XXXXXX)
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; sleep 1; kill -9 "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$shots"
rm -f "$shots"/*.png

cp -r "$build/demo-data" "$work/data"
mkdir "$work/registry"
cat > "$work/registry/HKEY_LOCAL_MACHINE.reg" <<REG
[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]
@="$work/data"
"MeterToUnit"="100"
"Country"="ENU"
"SubProduct"="0"
REG
export VELLICOR_REGISTRY_DIR="$work/registry"

shot() { /usr/bin/python3 -c "from PIL import ImageGrab; ImageGrab.grab().save('$shots/$1.png')"; }
fail() { echo "FAIL: $*"; shot "failed" || true; exit 1; }
step() { echo "-- $*"; }
# Keys to whichever window has the focus, with a pause for the program to answer.
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.15; done; sleep 0.5; }
click() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 1; sleep "${3:-1}"; }
# The main window's title ("<file> - Vellicor").
title() { xdotool search --name ' - Vellicor$' getwindowname 2>/dev/null | head -1; }
wait_title() {
    for _ in $(seq 1 50); do [ "$(title)" = "$1" ] && return 0; sleep 0.2; done
    fail "the main window's title is \"$(title)\", not \"$1\""
}
start() {
    "$build/bin/Vellicor" "$@" >> "$work/vellicor.log" 2>&1 &
    pid=$!
    xdotool search --sync --name ' - Vellicor$' > /dev/null
    sleep 2
}
running() { kill -0 "$pid" 2>/dev/null; }
wait_exit() {
    for _ in $(seq 1 50); do running || { wait "$pid" || true; pid=""; return 0; }; sleep 0.2; done
    fail "$1"
}
# Ends the program from outside (SIGTERM) and waits for it.
stop() { kill "$pid"; wait_exit "the program did not end on SIGTERM"; }
# The arch flyout of the top bar, then its "Draw walls".
draw_walls() { click 76 51; click 170 113; }
# A closed outline typed from the plan's origin.
type_outline() {
    local w=$1 d=$2
    keys ${w//?/& } Right; keys ${d//?/& } Up; keys ${w//?/& } Left; keys ${d//?/& } Down
    xdotool mousemove 700 520; sleep 1
}

step "start; Escape on the start dialog"
start
shot 01-start-dialog
keys Escape
wait_title "Untitled - Vellicor"

step "File Open: Docs/Sample room.vlp"
keys ctrl+o
sleep 1
keys ctrl+l
xdotool type --delay 80 "Sample room.vlp"
sleep 0.5
shot 02-file-dialog
keys Return
sleep 1
wait_title "Sample room.vlp - Vellicor"
shot 03-sample-opened

step "2D/3D, the bottom bar's steps, a left-drag orbit, back to 2D"
click 485 51
shot 04-3d
click 644 976; click 744 976; click 793 976
xdotool mousemove 700 500 mousedown 1; sleep 0.2
xdotool mousemove 760 500; sleep 0.2; xdotool mousemove 820 520; sleep 0.2; xdotool mouseup 1
sleep 1
shot 05-3d-orbited
click 485 51
shot 06-2d

step "Draw walls: Yes, then 400 Right 300 Up 400 Left 300 Down"
draw_walls
shot 07-lose-room-question
keys Return
type_outline 400 300
shot 08-drawn-room
running || fail "the program ended while drawing"

step "Save (Ctrl+S) into the copy of the sample"
saved="$work/data/Docs/Sample room.vlp"
before=$(md5sum "$saved")
keys ctrl+s
sleep 1
[ "$(md5sum "$saved")" != "$before" ] || fail "Ctrl+S did not write the project"
stop

step "Restart with the file"
start "$saved"
keys Escape
wait_title "Sample room.vlp - Vellicor"
shot 09-restarted
stop

step "The saved project: four walls on 400 x 300"
"$build/bin/vlcr-data" decode "$saved" "$work/saved.xml"
walls=$(grep -c '<Wall ' "$work/saved.xml" || true)
[ "$walls" -eq 4 ] || fail "$walls walls saved, not 4"
# The floor's corners span 400 by 300 in the plan (z and x of its points).
extent=$(awk '/<Floor /{f=1} f && /<Point /{match($0,/Value="[^"]*"/); split(substr($0,RSTART+7,RLENGTH-8),p,",");
              if(n==0||p[1]<x0)x0=p[1]; if(n==0||p[1]>x1)x1=p[1]; if(n==0||p[3]<z0)z0=p[3]; if(n==0||p[3]>z1)z1=p[3]; n++}
              f && /<\/Floor>/{f=0} END{printf "%g x %g", z1-z0, x1-x0}' "$work/saved.xml")
[ "$extent" = "400 x 300" ] || fail "the floor spans $extent, not 400 x 300"
echo "e2e: all steps passed"
