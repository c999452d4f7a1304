#!/usr/bin/env bash
# Every item of every flyout answers its first click: on the sample kitchen's plan each flyout is
# opened with a click on its launcher, the pointer goes on to the item at a person's pace as soon
# as the flyout shows and clicks it once, then rests there. What the item starts must show
# without any further input: a dialog (the pillar's measures, the catalogs, the materials, the
# views, ...) or a tool, whose prompt shows beside the pointer at once (the door's wall picker,
# the pickers of doors, windows and units; the camera's glyph): the view then differs from the
# view seen before the flyout opened. Escape ends the dialog or the tool before the next item.
# The project flyout comes last: its "New" leaves an empty project. Bare and under openbox, and
# in Spanish on the items listed below.
# Usage: flyout_items_e2e.sh <build folder>. Pictures go to <build folder>/e2e-flyouts[-ESP][-wm]/.
set -euo pipefail

# Pictures of a Spanish run go apart ("-ESP"): ctest runs the languages side by side.
here=$(dirname "$0")
source "$here/e2e_common.sh" "$1" e2e-flyouts

# The launchers' middles in the main window's client area (x; all at y 51), the items' middles
# below the flyout's top (72): 40 px, then every 63 px.
launcher_y=51
item_y() { echo $((112 + 63 * $1)); }
# A person's pointer: from where it is to the client point ($1, $2) in six steps, 30 ms apart
# (onto a launcher; onto a flyout's item the same steps go from one program, open-flyout). The
# pace is a person's: a fixed time on purpose.
glide() {
    main_place
    local x0 y0 x=$((mx + $1)) y=$((my + $2))
    eval "$(xdotool getmouselocation --shell)"
    x0=$X; y0=$Y
    for i in 1 2 3 4 5 6; do
        xdotool mousemove $((x0 + (x - x0) * i / 6)) $((y0 + (y - y0) * i / 6))
        sleep 0.03
    done
}
# How many pixels of the view (the main window's client area without its bars) differ by more
# than 40 on a channel between pictures $1 and $2: a tool's prompt beside the pointer, the
# camera tool's glyph.
changed_by() {
    main_place
    /usr/bin/python3 - "$1" "$2" $((mx + 8)) $((my + 75)) $((mx + mw - 52)) $((my + mh - 48)) <<'PY'
import sys
from PIL import Image, ImageChops
box = tuple(int(v) for v in sys.argv[3:7])
a = Image.open(sys.argv[1]).convert("RGB").crop(box)
b = Image.open(sys.argv[2]).convert("RGB").crop(box)
bands = ImageChops.difference(a, b).split()
most = ImageChops.lighter(ImageChops.lighter(bands[0], bands[1]), bands[2])
print(sum(most.point(lambda v: 255 if v > 40 else 0).histogram()[255:]))
PY
}
# A window above the main window larger than 150 x 50: a dialog or a question (the flyout hides
# on the click).
window_over_main() { [ -n "$(top_dialog 150 50)" ]; }
tool_shown() { [ "$(changed_by "$1" "$2")" -gt 100 ]; }
# What the item $1 started, once it shows: "dialog", or "tool" (the view changed).
started() {
    if window_over_main; then echo dialog; return 0; fi
    shot "after-$1"
    tool_shown "$shots/before-$1.png" "$shots/after-$1.png" && echo tool
}
# Once a dialog or a tool has shown: Escape until no dialog is left and the tool has ended.
end_it() {
    local tries=0
    keys Escape
    while window_over_main; do
        tries=$((tries + 1))
        [ $tries -lt 4 ] || fail "$1: the dialog did not close on Escape"
        keys Escape
    done
}
# In Spanish (VLCR_E2E_COUNTRY=ESP) the items whose first click a designer once saw lost in
# either language, and the door's picker: the whole walk takes four minutes a language, the
# flyouts and their hiding are the same in both.
only=""
[ "${VLCR_E2E_COUNTRY:-ENU}" != ESP ] || only="pillar door window change-door floor-material save-view"
# One item: $1 its name, $2 the launcher's x, $3 the item's index.
item() {
    local name=$1 lx=$2 x=$(($2 + 60)) y
    [ -z "$only" ] || [[ " $only " == *" $name "* ]] || return 0
    y=$(item_y "$3")
    # The view as it is, before the pointer rests on the launcher (whose tooltip would then
    # show in the picture and be gone after the click).
    shot "before-$name"
    glide "$lx" "$launcher_y"
    settled "$name: the program did not settle with the pointer on the launcher"
    # The click, and the pointer on to the item once the flyout shows, from one program: the
    # flyout hides 2 s after it showed while the pointer rests on the launcher, and on a loaded
    # machine a script that started a program for each look and each step of the pointer
    # (finding the main window again, six moves) came onto the flyout after that.
    /usr/bin/python3 "$here/desktop_check.py" open-flyout "$my" $((mx + lx)) $((mx + x)) $((my + y)) \
        > /dev/null || fail "$name: the flyout did not open"
    click_here "$name"
    # A dialog, or a tool's prompt beside the pointer, without moving it.
    local seen
    seen=$(wait_for started "$name") || fail "$name: its first click started nothing that shows"
    echo "   $name: $seen"
    [ "$seen" = dialog ] && shot "after-$name"
    end_it "$name"
}

step "start; open the sample kitchen"
start
keys Escape
wait_title "$untitled_title"
open_doc "Sample kitchen.vlp" 01-file-dialog

step "the arch flyout"
item wizard 77 1
item pillar 77 2
item door 77 3
item window 77 4
step "the edit-arch flyout"
item change-door 126 0
item move-door 126 1
item change-window 126 2
item move-window 126 3
step "the insert flyout"
item cabinet 173 0
item appliance 173 1
item accessory 173 2
step "the change flyout"
item change-cabinet 221 0
item change-appliance 221 1
item change-accessory 221 2
step "the paint flyout"
item style 533 0
item unit-materials 533 1
item wall-material 533 2
item floor-material 533 3
item colours-2d 533 4
step "the views flyout"
item change-view 689 0
item save-view 689 1
item load-view 689 2
step "the project flyout"
item open 29 1
item print 29 3
item save-image 29 4
