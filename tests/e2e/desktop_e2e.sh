#!/usr/bin/env bash
# Vellicor on a desktop, bare and under a window manager (ctest runs it twice: e2e.desktop on the
# bare display, e2e-wm.desktop with openbox), driven by xdotool with the real pointer at a
# person's pace. Places are taken from the windows themselves (the main window's client area
# starts below openbox's title bar), never from a fixed screen:
#   start: the start dialog stands above the main window, has the X server's keyboard focus (also
#   with the pointer off it) and is seen;
#   Escape: the main window has the focus; Ctrl+O opens the file dialog above it, the sample
#   kitchen opens;
#   the insert flyout: an undecorated popup without a task-bar entry, its left edge at its
#   launcher's, its top 2 px below it, no tooltip over it; it stays open while the pointer
#   rests on it and hides soon after the pointer has left; opened again, it is hidden 2 s after
#   it showed with the pointer on its launcher;
#   its "Cabinet" taken 50 ms after the pointer came over it: the cabinet dialog's first opening
#   stands above the main window with the focus and is laid out as its second opening;
#   the views flyout's "Save view" twice with one name: the question stands above the views
#   dialog, which stands above the main window, and has the focus;
#   a tooltip of the top bar (named as a message box) is not found as a window by its name;
#   Ctrl+S right after the cabinet dialog (run with the top bar off) saves the project;
#   Ctrl+O right after a click on the top bar opens the file dialog at the first press;
#   Alt+F drops the File menu down.
# Usage: desktop_e2e.sh <build folder>. Pictures go to <build folder>/e2e-desktop[-wm]/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-desktop
here=$(dirname "$0")
# The flyouts' own timer events (VLCR_FLYOUT_EVENTS): the hiding is checked by their order and
# the intervals asked, not by the wall clock.
flyout_events="$work/flyout-events.txt"
export VLCR_FLYOUT_EVENTS="$flyout_events"
# The insert flyout's place in the main window's client area: its launcher's left edge and 2 px
# under the launcher (the top bar's fourth button, 152..196 x 32..70); the views launcher.
flyout_dx=152
flyout_dy=72
views_dx=689

# Whether window $1 stands above window $2.
above() {
    local order
    order=$(stack)
    /usr/bin/python3 -c "
import sys; o = '$order'.split()
sys.exit(0 if '$1' in o and '$2' in o and o.index('$1') > o.index('$2') else 1)"
}
# A client window of that name (not a window of the toolkit's own with the same name); false
# when none is shown.
client_named() {
    local order id
    order=" $(stack) "
    for id in $(windows_named "$1"); do
        [[ "$order" == *" $id "* ]] && { echo "$id"; return 0; }
    done
    return 1
}
# The client window of that name once it shows, in $window; $2 is the failure when none has.
find_client() { window=$(wait_for client_named "$1") || fail "$2"; }
# The topmost shown client window other than the main window that is larger than a flyout (a
# dialog, whatever its name).
top_dialog() {
    local id w h
    for id in $(stack | tr ' ' '\n' | tac); do
        [ "$id" != "$main" ] || continue
        [[ "$(xwininfo -id "$id" 2>/dev/null)" == *"Map State: IsViewable"* ]] || continue
        read -r _ _ w h <<< "$(geometry "$id")"
        [ "$w" -gt 400 ] && [ "$h" -gt 300 ] && { echo "$id"; return 0; }
    done
    return 0
}
# The window with the focus (its top-level window's id).
focused() { xdotool getwindowfocus 2>/dev/null || true; }
has_focus() { [ "$(focused)" = "$1" ]; }
# The dialog $1 (id) stands above the main window (and above $2 when given) and has the focus.
check_on_top() {
    local what=$1 id=$2 under=${3:-}
    above "$id" "$main" || fail "$what stands under the main window (stack: $(stack), $what $id, main $main)"
    [ -z "$under" ] || above "$id" "$under" || fail "$what stands under the window it belongs to"
    wait_for has_focus "$id" && return 0
    local f
    f=$(focused)
    fail "$what does not have the focus (focus on $f: $(xdotool getwindowname "$f" 2>/dev/null))"
}
# A person's pointer: from where it is to (x, y) in a few steps, 30 ms apart (the pace is a
# person's: a fixed time on purpose).
glide() {
    local x0 y0
    eval "$(xdotool getmouselocation --shell)"
    x0=$X; y0=$Y
    for i in 1 2 3 4 5 6; do
        xdotool mousemove $((x0 + (${1} - x0) * i / 6)) $((y0 + (${2} - y0) * i / 6))
        sleep 0.03
    done
}
# The main window's client origin; points of the bars are given from it.
at() { echo $((mx + $1)) $((my + $2)); }
# The flyout of the launcher at ($1, $2) opened with a click, then its item $3 px below the
# flyout's top clicked 50 ms after the pointer came over it: the pointer goes from the launcher
# straight onto the item and the button is pressed 50 ms later.
flyout_item() {
    glide "$1" "$2"
    xdotool click 1
    local shown
    shown=$(wait_for flyout_of $(($1 - mx))) || fail "the flyout of ($1, $2) did not open"
    read -r fid fx fy fw fh <<< "$shown"
    xdotool mousemove $((fx + fw / 2)) $((fy + $3))
    sleep 0.05 # the time is what is checked: the item is taken 50 ms after the pointer came
    xdotool click 1
}
# Waits until the window (id) is no longer shown.
wait_window_gone() { wait_for hidden "$1" || fail "$2"; }
wait_no_flyout() {
    for _ in $(seq 1 "$1"); do flyout > /dev/null || return 0; sleep 0.1; done
    return 1
}

step "start: the start dialog over the main window, with the focus"
start
find_client ' - Vellicor$' "the main window is no client of the window manager"
main=$window
find_client '^Vellicor$' "the start dialog is no client of the window manager"
entry=$window
read -r mx my mw mh <<< "$(geometry "$main")"
echo "main window client at $mx,$my ${mw}x$mh"
check_on_top "the start dialog" "$entry"
shot 01-start-dialog
read -r ex ey ew eh <<< "$(geometry "$entry")"
# The start dialog's white area, seen where the dialog is (left of its texts, under its first
# button); the main window's empty plan there would be its grey frame or the plan's grid.
/usr/bin/python3 "$here/desktop_check.py" white "$shots/01-start-dialog.png" "$ex" "$ey" "$ew" "$eh" ||
    fail "the start dialog is not seen on the screen"

step "Escape: the main window has the focus; Ctrl+O opens the file dialog above it"
# The keys stay with the dialog when the pointer leaves it (no focus that follows the pointer on
# the bare display): the pointer goes onto the main window's plan first.
glide $((mx + 60)) $((my + mh - 120))
settled "the program did not settle with the pointer off the start dialog"
[ "$(focused)" = "$entry" ] || fail "the start dialog lost the focus when the pointer left it (focus on $(focused))"
keys Escape
wait_title "$untitled_title"
wait_for has_focus "$main" || fail "the main window does not have the focus after the start dialog"
glide $((mx + 700)) $((my + 500))
press ctrl+o
wait_window '^Open' "Ctrl+O did not open the file dialog at the first press"
find_client '^Open' "the file dialog is no client of the window manager"
check_on_top "the file dialog" "$window"
keys Escape
wait_window_gone "$window" "Escape did not close the file dialog"

step "open the sample kitchen"
open_doc "Sample kitchen.vlp" 02-file-dialog
shot 03-kitchen

step "the insert flyout: undecorated, no task-bar entry, under its launcher, no tooltip over it"
read -r lx ly <<< "$(at 176 51)"
glide "$lx" "$ly"
wait_for main_tooltip_shown || fail "the insert launcher showed no tooltip under the resting pointer"
xdotool click 1
wait_for flyout_of 176 > /dev/null || fail "the insert launcher's click opened no flyout"
settled "the program did not settle on the insert flyout"
shot 04-flyout
# A person goes from the launcher to the flyout at once (it hides 2 s after it showed with the
# pointer elsewhere): to its lower part, below its items.
glide $((lx + 60)) $((ly + 200))
if ! flyout_of 176 > /dev/null; then
    # The picture took longer than the flyout stays open (a loaded machine): it is opened again
    # and the pointer goes onto it at once.
    glide "$lx" "$ly"
    xdotool click 1
    glide $((lx + 60)) $((ly + 200))
fi
shown=$(wait_for flyout_of 176) || fail "the insert flyout did not open"
read -r fid fx fy fw fh <<< "$shown"
echo "flyout at $fx,$fy ${fw}x$fh"
[[ "$(xprop -id "$fid" _NET_WM_STATE)" == *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
    fail "the flyout has a task-bar entry ($(xprop -id "$fid" _NET_WM_STATE))"
xprop -id "$fid" _MOTIF_WM_HINTS | awk -F'= ' '{split($2, f, ", "); exit !(f[3] == "0x0")}' ||
    fail "the flyout asks for a window frame ($(xprop -id "$fid" _MOTIF_WM_HINTS))"
if [ -n "${VLCR_E2E_WM:-}" ]; then
    [[ "$(xprop -id "$fid" _NET_FRAME_EXTENTS)" == *"= 0, 0, 0, 0"* ]] ||
        fail "the window manager framed the flyout ($(xprop -id "$fid" _NET_FRAME_EXTENTS))"
fi
# The launcher's left edge and 2 px under its bottom edge, from the main window's client area.
[ $((fx - mx)) -eq "$flyout_dx" ] && [ $((fy - my)) -eq "$flyout_dy" ] ||
    fail "the flyout is at $((fx - mx)),$((fy - my)) of the main window, not $flyout_dx,$flyout_dy"
above "$fid" "$main" || fail "the flyout is under the main window"
/usr/bin/python3 "$here/desktop_check.py" flyout "$shots/04-flyout.png" "$fx" "$fy" "$fw" "$fh" ||
    fail "the flyout is covered (a tooltip?) or not drawn"

step "the flyout stays open while the pointer rests on it, hides once it has left"
# The pointer rests on its first item, which shows itself under the pointer; on leaving the item
# shows itself plain again, which must not keep the flyout open another 2 s.
glide $((fx + fw / 2)) $((fy + 30))
sleep 3 # the time is what is checked: the flyout stays open past its 2 s with the pointer on it
flyout_of 176 > /dev/null || fail "the flyout hid with the pointer on it"
echo "pointer left" >> "$flyout_events"
gone=$(/usr/bin/python3 "$here/desktop_check.py" leave-flyout "$my" $((fx + fw + 200)) $((fy + 30))) ||
    fail "the flyout did not hide after the pointer left it"
echo "the flyout hid $gone ms after the pointer left it (on this machine's clock)"
# The program's own order: the timer running when the pointer left asked 500 ms (a tick with the
# pointer inside may still come before the pointer's move, asking 500 ms again), and the next
# tick found the pointer outside and hid the flyout; no timer of 2 s started again.
/usr/bin/python3 - "$flyout_events" <<'PY' || fail "the flyout did not hide at the first 500 ms tick after the pointer left"
import sys
events = [l.strip() for l in open(sys.argv[1])]
mark = len(events) - 1 - events[::-1].index("pointer left")
before = [e for e in events[:mark] if e.startswith("timer ")]
after = events[mark + 1:]
print("flyout events after the pointer left:", after, "; the timer running:", before[-1:])
while after[:2] == ["tick inside", "timer 500"]:
    after = after[2:]
sys.exit(0 if before[-1:] == ["timer 500"] and after == ["tick outside", "hide"] else 1)
PY

step "opened again, the flyout hides 2 s after it showed with the pointer on its launcher"
glide "$lx" "$ly"
xdotool click 1
wait_for flyout_of 176 > /dev/null || fail "the insert flyout did not open again"
sleep 2.5 # the time is what is checked: hidden 2 s after it showed, within the next second
wait_no_flyout 10 || fail "the flyout stayed open with the pointer on its launcher"

step "the cabinet dialog's first opening: taken 50 ms after the pointer came over the item"
open_cabinet() {
    flyout_item "$lx" "$ly" 30
    cabinet=$(wait_for found top_dialog) ||
        fail "the flyout's Cabinet did not open the cabinet dialog (click ignored?)"
    # Laid out and drawn, with the focus (a modal dialog: the program is steady only then).
    settled "the cabinet dialog did not settle"
}
open_cabinet
check_on_top "the cabinet dialog" "$cabinet"
shot 05-cabinet-first
read -r cx cy cw ch <<< "$(geometry "$cabinet")"
keys Escape
wait_window_gone "$cabinet" "Escape did not close the cabinet dialog"
open_cabinet
shot 06-cabinet-second
read -r cx2 cy2 cw2 ch2 <<< "$(geometry "$cabinet")"
keys Escape
wait_window_gone "$cabinet" "Escape did not close the cabinet dialog again"
# The dialog ran while the top bar was off (the insert flyout's launcher, which the click had
# given the focus, with it): the keys go to the main window again at once.
project="$work/data/Docs/Sample kitchen.vlp"
touch -d @946684800 "$project"
press ctrl+s
saved() { [ "$(stat -c %Y "$project")" != 946684800 ]; }
wait_for saved || fail "Ctrl+S after the cabinet dialog did not save the project"
[ "${cw2}x$ch2" = "${cw}x$ch" ] ||
    fail "the cabinet dialog's client area is ${cw}x$ch at its first opening, ${cw2}x$ch2 at its second"
/usr/bin/python3 "$here/desktop_check.py" same "$shots/05-cabinet-first.png" "$shots/06-cabinet-second.png" \
    "$cx" "$cy" "$cx2" "$cy2" "$cw" "$ch" || fail "the cabinet dialog's first opening is not laid out as its second"

step "a message box over a dialog: the views flyout's Save view twice with one name"
# The first Save view also switches the plan to 3D before its dialog: the name is typed once the
# views dialog, made for the main window, has the focus in its name field.
save_view() {
    flyout_item $(at "$views_dx" 51) 92
    window=$(wait_for ready_named '^Views$' GtkEntry "$main") ||
        fail "Save view did not open the views dialog with the focus in its name field"
    views=$window
    press ctrl+a
    xdotool type --delay 80 "Desktop view"
    press Return
}
save_view
wait_window_gone "$views" "Return did not close the views dialog"
save_view
wait_window '^Vellicor$' "saving a view under its own name asked nothing" "$views"
question=$window
shot 07-question-over-dialog
check_on_top "the question" "$question" "$views"
keys alt+n
# As a person, Escape once the question has gone: the X server sends a key to the window that
# has the focus when the key is pressed, which is the question until the program has closed it.
wait_window_gone "$question" "No did not close the question"
check_on_top "the views dialog after the question" "$views"
press Escape
wait_window_gone "$views" "Escape did not close the views dialog"

step "a tooltip is no message box: the pointer at rest on the top bar"
# The toolkit names the top bar's tooltip "Vellicor", as a message box: the look-ups by name
# must not take it for one (a wait for a question would go on before the question came).
tooltip_shown() {
    local id
    for id in $(windows_named '^Vellicor$' popups); do
        [[ "$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null)" == *_TOOLTIP* ]] && return 0
    done
    return 1
}
read -r tx ty <<< "$(at 485 51)"
glide "$tx" "$ty"
wait_for tooltip_shown || fail "no tooltip showed with the pointer at rest on the top bar"
if window_shown '^Vellicor$' || [ -n "$(shown '^Vellicor$')" ]; then
    fail "the top bar's tooltip was taken for a message box"
fi

step "Ctrl+O right after a click on the top bar"
glide "$tx" "$ty"; click_here "the top bar"
glide "$tx" "$ty"; click_here "the top bar"
xdotool key ctrl+o
# The saved view changed the project: the question whether to save it comes first.
wait_window '^(Open|Vellicor)$' "Ctrl+O after a click on the top bar did nothing"
if ! client_named '^Open' > /dev/null; then keys alt+n; fi
wait_window '^Open' "Ctrl+O after a click on the top bar did not open the file dialog"
keys Escape
menu_item_by_key Up
# The project still holds the saved view: leaving asks whether to save it.
wait_window '^Vellicor$' "File > Exit did not ask whether to save the changed project"
press alt+n
wait_exit "the program did not end on File > Exit"
echo "e2e: all steps passed"
