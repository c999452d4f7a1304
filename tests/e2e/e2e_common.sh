# Shared by the end-to-end scripts (sourced, with the build folder as $1 and the pictures'
# folder name as $2): a copy of the build's demo data folder with its own registry, the
# program started and ended, keys, clicks, waits on window names, and screenshots into
# <build folder>/<pictures folder>[-<country>][-wm]/: the runs of one script in another language
# or under a window manager run beside each other, each emptying its own folder first.
build=$(cd "$1" && pwd)
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
shots="$build/${2:-e2e}${VLCR_E2E_COUNTRY:+-$VLCR_E2E_COUNTRY}${VLCR_E2E_WM:+-wm}"
work=$(mktemp -d /tmp/vlcr-e2e-XXXXXX)
pid=""
wm_pid=""
screen_pid=""
# What the program writes to standard error, kept apart from its other output.
stderr_log="$work/stderr.log"
: > "$stderr_log"
# Lines of the toolkit's checks: GLib's and GTK's warnings and criticals ("(Vellicor:1): Gtk-WARNING
# **: ...", "** (Vellicor:1): WARNING **: ...") and the toolkit assertions the program reports.
toolkit_line='(-|^\*\* \([^)]*\): )(WARNING|CRITICAL) \*\*|toolkit assertion'
# Accepted such lines, each with its cause (none may come from the program's own windows):
#  - the accessibility bridge of a bare test session, which has no accessibility bus.
accepted_line="dbind-WARNING .*AT-SPI|Couldn't connect to accessibility bus"
# The toolkit's complaints on the program's standard error, one a line.
toolkit_complaints() {
    grep -E "$toolkit_line" "$stderr_log" | grep -v -E "$accepted_line" || true
}
# A run that passed fails all the same when the toolkit complained meanwhile.
check_quiet() {
    local complaints
    complaints=$(toolkit_complaints)
    [ -z "$complaints" ] && return 0
    echo "FAIL: the program's standard error holds $(wc -l <<< "$complaints") lines of the toolkit's checks:"
    sed 's/^/  /' <<< "$complaints" | head -n 40
    return 1
}
cleanup() {
    local status=$?
    if [ "$status" -eq 0 ] && ! check_quiet; then status=1; fi
    longest_wait
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        # A second to end on SIGTERM, then it is killed.
        for _ in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -9 "$pid" 2>/dev/null || true
    fi
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
    if [ -n "$screen_pid" ]; then kill "$screen_pid" 2>/dev/null || true; fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
mkdir -p "$shots"
rm -f "$shots"/*.png "$shots/waits.txt"

cp -r "$build/demo-data" "$work/data"
mkdir "$work/registry"
cat > "$work/registry/HKEY_LOCAL_MACHINE.reg" <<REG
[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]
@="$work/data"
"MeterToUnit"="100"
"Country"="${VLCR_E2E_COUNTRY:-ENU}"
"SubProduct"="0"
REG
export VELLICOR_REGISTRY_DIR="$work/registry"

# With VLCR_E2E_WM=openbox (the tests labelled "e2e-wm") the window manager runs on the display,
# as on every user's desktop; the script goes on once it has taken the screen.
if [ "${VLCR_E2E_WM:-}" = openbox ]; then
    openbox --sm-disable > "$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 1 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.2
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        { echo "FAIL: openbox did not start"; cat "$work/openbox.log"; exit 1; }
fi

# Pictures of the screen and their pixels come from one process of tests/e2e/screen_server.py,
# asked through two pipes that this shell holds open at both ends (a request never waits for a
# reader; an answer is waited for 30 s at most, so a server gone makes a failure, not a hang).
# A picture is taken once the screen has stopped changing (half a second at most).
mkfifo "$work/screen-requests" "$work/screen-answers"
exec {screen_requests}<>"$work/screen-requests" {screen_answers}<>"$work/screen-answers"
/usr/bin/python3 "$e2e_dir/screen_server.py" \
    "$work/screen-requests" "$work/screen-answers" &
screen_pid=$!
# The server has loaded its library before the program starts: its loading does not take the
# processor from the program's start.
read -r -t 30 reply <&"$screen_answers" && [ "$reply" = ready ] ||
    { echo "FAIL: the screen server did not start"; exit 1; }
# A request's answer on standard output; false (and the answer on standard error) for an error.
screen() {
    local reply
    echo "$*" >&"$screen_requests"
    read -r -t 30 reply <&"$screen_answers" || { echo "the screen server did not answer \"$*\"" >&2; return 1; }
    case "$reply" in error:*) echo "$reply" >&2; return 1 ;; esac
    echo "$reply"
}
shot() { screen shot "$shots/$1.png" > /dev/null; }
# A failure shows the screen and what the program wrote (its messages, a crash's report).
fail() {
    echo "FAIL: $*"
    shot "failed" || true
    if [ -s "$work/vellicor.log" ]; then echo "-- the program's output:"; tail -n 40 "$work/vellicor.log"; fi
    if [ -s "$stderr_log" ]; then echo "-- the program's standard error:"; tail -n 40 "$stderr_log"; fi
    if [ -n "$wm_pid" ] && ! kill -0 "$wm_pid" 2>/dev/null; then
        echo "-- the window manager had ended:"; tail -n 20 "$work/openbox.log"
    fi
    echo "-- the shown windows, bottom first:"
    for w in $(stack); do hidden "$w" || echo "  $w \"$(xdotool getwindowname "$w" 2>/dev/null)\" $(geometry "$w" 2>/dev/null)"; done
    echo "-- the focus: $(xdotool getwindowfocus getwindowname 2>/dev/null)"
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
        local status=0
        wait "$pid" || status=$?
        echo "-- the program ended with status $status"; pid=""
    fi
    exit 1
}
# Waits until the command given succeeds (its output passed on), asking every tenth of a second.
# The bound only ends a hung run: it is far above what a loaded machine takes (a flyout, a
# dialog or a menu shows within seconds even with the processor shared three ways), so how
# long a wait takes never decides a run.
wait_bound=20
# The bound of the program's start, until its main window shows.
start_bound=60
# Each wait's time goes to $waits_log ("<ms> <what>"); the run ends with its longest.
waits_log="$shots/waits.txt"
wait_for() {
    local began=${EPOCHREALTIME/./} deadline=$((SECONDS + wait_bound)) status=0
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || { status=1; break; }
        sleep 0.1
    done
    echo "$(( (${EPOCHREALTIME/./} - began) / 1000 )) $*" >> "$waits_log"
    return $status
}
# The longest wait of the run, against the bound.
longest_wait() {
    [ -s "$waits_log" ] || return 0
    sort -n "$waits_log" | tail -n 1 |
        awk -v n="$(wc -l < "$waits_log")" -v b="$wait_bound" \
            '{ printf "waits: %d, the longest %.1f s (bound %d s): %s\n", n, $1 / 1000, b, substr($0, index($0, " ") + 1) }'
}
step() { echo "-- [$SECONDS s] $*"; }
# What the X server cannot show (the program has taken the keys and clicks sent, what they
# changed is drawn, which control has the focus), the program tells on request
# (platform/ui/StateReports.h): the script sets a number on the root window, which the X server
# orders after every key and click sent before, and the program answers on this pipe, which this
# shell holds open at both ends, once it has handled them all.
export VLCR_STATE_REPORTS="$work/states"
mkfifo "$VLCR_STATE_REPORTS"
exec {state_answers}<>"$VLCR_STATE_REPORTS"
# The program's state once it has handled everything sent before: "<steady> <focus window>
# <focus control> <list rows>"; false when it does not answer within the bound (ended, hung).
program_state() {
    local number=$(( ${EPOCHREALTIME/./} % 2000000000 )) line
    xprop -root -f _VLCR_STATE_REQUEST 32c -set _VLCR_STATE_REQUEST "$number" || return 1
    # Answers to earlier requests (one that ran out) are passed over.
    while read -r -t "$wait_bound" line <&"$state_answers"; do
        [ "${line%%$'\t'*}" = "$number" ] && { echo "${line#*$'\t'}"; return 0; }
    done
    return 1
}
# Whether the program's state matches: steady (every window it shows is on the screen, a modal
# one with the focus), and with $1 the focus in that window (id), with $2 on a control of that
# type ("GtkEntry"), with $3 a list there of at least that many rows.
state_is() {
    local steady focus control rows
    read -r steady focus control rows <<< "$(program_state)"
    [ "$steady" = 1 ] || return 1
    [ -z "${1:-}" ] || [ "$focus" = "$1" ] || return 1
    [ -z "${2:-}" ] || [ "$control" = "$2" ] || return 1
    [ -z "${3:-}" ] || { [ "$rows" != - ] && [ "$rows" -ge "$3" ]; }
}
# Waits until the program has handled what was sent and is steady; $1 is the failure.
settled() { wait_for state_is || fail "$1"; }
# The window (id) $1 is made for window $2 (its WM_TRANSIENT_FOR: a dialog's owner).
owned_by() { [[ "$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null)" == *"window id # $(printf '0x%x' "$2")" ]]; }
# The shown window named $1 (id) once it has the program's focus, with the control of type $2 focused
# when given, made for window $3 when given; false until then.
ready_named() {
    local id
    id=$(shown "$1")
    [ -n "$id" ] || return 1
    [ -z "${3:-}" ] || owned_by "$id" "$3" || return 1
    state_is "$id" "${2:-}" && echo "$id"
}
# Keys to whichever window has the focus, then a wait until the program has taken them and is
# steady (`settled`). One xdotool for all the keys, 100 ms a key.
keys() { press "$@"; settled "the program did not settle after the keys $*"; }
# The same keys without the wait, where the caller waits for what they bring (a title, a
# window, the program's end).
press() { xdotool key --delay 100 "$@"; }
# "x y w h" of a window's client area on the screen (xwininfo: xdotool counts a window
# manager's frame twice).
# Read in this shell: on a loaded machine every program started costs a tenth of a second.
geometry() {
    local info line x="" y="" w="" h=""
    info=$(xwininfo -id "$1") || return
    while IFS= read -r line; do
        case "$line" in
        *"Absolute upper-left X:"*) x=${line##* } ;;
        *"Absolute upper-left Y:"*) y=${line##* } ;;
        "  Width:"*) w=${line##* } ;;
        "  Height:"*) h=${line##* } ;;
        esac
    done <<< "$info"
    echo "$x $y $w $h"
}
# The shown windows whose name matches $1 (a regular expression, case ignored), one id a line,
# but the toolkit's pop-ups: a tooltip of the main window is named "Vellicor" too, as a message
# box and the start dialog, and shows under a pointer at rest (on a bar's button after a click).
# Pop-ups (tooltips, menus, lists) are override-redirect windows; dialogs, message boxes and the
# main window are not ("popups" as $2 takes them too). Every look-up of a window by its name goes
# through here: tests/e2e/x_windows.py reads the windows through one connection on which a
# window gone while it is read counts as not shown. xdotool's search ended on the X error such a
# window gives, having found nothing: openbox's frame of a dialog is some 80 windows, destroyed
# when the dialog goes, and a tooltip's window goes half a second after it hid, so under openbox
# about one search in a hundred failed, and a run said "no dialog" of the dialog shown with the
# focus.
windows_named() { /usr/bin/python3 "$e2e_dir/x_windows.py" named "$@"; }
# The shown window of that name (its last match: the client window, not a frame of it).
# None shown is an empty answer, not a failure (under pipefail that ended the script silently).
shown() {
    local ids
    ids=$(windows_named "$1") || true
    echo "${ids##*$'\n'}"
}
# The output of the command given, or false when it is empty (to wait for with wait_for).
found() {
    local out
    out=$("$@") && [ -n "$out" ] && echo "$out"
}
# The shown window named $1 once it shows, in $window; the run fails with $2 when none has shown
# within the bound. Called in the script's shell, not in a command substitution, so that the
# failure ends the run.
find_window() {
    window=$(wait_for found shown "$1") || fail "${2:-no window \"$1\" is shown}"
}
# Waits until no window named $1 is shown; the run fails with $2 when one still is at the bound.
wait_no_window() { wait_for hidden_by_name "$1" || fail "$2"; }
# The flyout shown now below the main window's client top $my: "id x y w h" of the shown client
# window without a name, of a flyout's size, read through one connection to the X server (a
# flyout hides 2 s after it showed while the pointer is elsewhere: separate calls per window take
# longer than that on a loaded machine).
flyout() { /usr/bin/python3 "$e2e_dir/desktop_check.py" shown-flyout "$my"; }
# One click on the launcher at ($1, $2) of the main window's client area, and its flyout's
# "id x y w h" once it shows. The pointer goes from the launcher straight down onto the flyout
# (its top 2 px under the launcher) in the same xdotool as the click, as a person goes: the
# flyout hides 2 s after it showed while the pointer is elsewhere, and on a loaded machine
# finding the main window again took longer than that. A launcher takes no click while the
# bars are off (the start dialog closing): a person who sees no flyout after 3 s clicks again.
launcher_clicked() {
    point "$1" "$2"; settled "the program did not settle with the pointer on the launcher at ($1, $2)"
    xdotool click 1 mousemove $((mx + $1)) $((my + 80))
    local wait_bound=3
    wait_for flyout_of "$1"
}
# The shown flyout when it is the launcher's at $1 (a launcher is 44 px wide, and its flyout's
# left edge is the launcher's): a flyout of another launcher still shown means the click has not
# been taken yet (opening a flyout hides the others).
flyout_of() {
    local shown id x rest
    shown=$(flyout) || return 1
    read -r id x rest <<< "$shown"
    [ $((x - mx)) -le "$1" ] && [ $((x - mx)) -gt $(($1 - 44)) ] && echo "$shown"
}
# A flyout opened with a click on its launcher at ($1, $2), then its item at ($3, $4) clicked
# once the flyout shows and the program has taken the pointer's move onto it; the script goes on
# once the program has taken the click. The flyout's "id x y w h" is left in $flyout_shown.
flyout_pick() {
    flyout_shown=$(wait_for launcher_clicked "$1" "$2") ||
        fail "the flyout of the launcher at ($1, $2) did not open"
    point "$3" "$4"
    click_here "the flyout's item at ($3, $4)"
}
# A click where the pointer is, once the program has taken its move there, and a wait until it
# has taken the click; $1 names the place for a failure.
click_here() {
    settled "the program did not settle with the pointer on $1"
    xdotool click 1
    settled "the program did not settle after the click on $1"
}
# The same with the item given by where it stands in the flyout as shown: the middle of its
# width, $3 thousandths of its height down (the project flyout's Print: 687).
flyout_pick_at() {
    local id fx fy fw fh
    flyout_shown=$(wait_for launcher_clicked "$1" "$2") ||
        fail "the flyout of the launcher at ($1, $2) did not open"
    read -r id fx fy fw fh <<< "$flyout_shown"
    xdotool mousemove $((fx + fw / 2)) $((fy + fh * $3 / 1000))
    click_here "the item $3 thousandths down the flyout of the launcher at ($1, $2)"
}
# The client windows' ids (decimal) from the bottom of the stack to its top: the window
# manager's list, else the X server's (xwininfo lists the root's children from the top).
stack() {
    /usr/bin/python3 - <<'PY'
import re, subprocess
out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], capture_output=True, text=True).stdout
ids = [int(h, 16) for h in re.findall(r"0x[0-9a-f]+", out)]
if not ids:
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
    ids = [int(m, 16) for m in re.findall(r"^\s+(0x[0-9a-f]+) ", tree, re.M)][::-1]
print(" ".join(map(str, ids)))
PY
}
# Points are given in the client area of the window clicked in, never on a fixed screen: under a
# window manager the main window's client area starts below its title bar, and dialogs have
# frames too. The main window's client origin and size: mx, my, mw, mh.
main_place() {
    local id
    id=$(wait_for found shown ' - Vellicor$') || fail "the main window is not shown"
    read -r mx my mw mh <<< "$(geometry "$id")"
}
# The pointer to a point of the main window's client area. The main window is looked up in this
# shell, not in a command substitution: a failure there printed its report into xdotool's
# arguments ("xdotool: Unknown command: main") and the run went on.
point() { main_place; xdotool mousemove $((mx + $1)) $((my + $2)); }
# A click at a point of the main window's client area (the bars, the menus, the plan).
click() { point "$1" "$2"; click_here "($1, $2) of the main window"; }
# A click in a dialog, $2 and $3 from the middle of its client area (a dialog is centred on the
# main window of the bare display, and a window manager may place it elsewhere); the dialog is
# the shown window whose name matches $1, with "" the window with the focus, with "^" the top
# window of the stack but the main window (a dialog without a name, whichever window has the
# focus), with "=" the dialog of the click before (an item of a list that dialog dropped down has
# the focus meanwhile). $3 given as top+N or bottom-N is N below the client area's top or above
# its bottom: a dialog that keeps its outer size has a shorter client area under a window
# manager (the frame is taken from it), and its parts stand by its top or bottom edge.
dialog=""
dclick() {
    local x y w h dy=$3
    # The dialog is waited for (a dialog the step before brought may show a moment later).
    case "$1" in
    "") dialog=$(wait_for found xdotool getwindowfocus 2>/dev/null) ;;
    ^) dialog=$(wait_for found top_dialog) ;;
    =) ;;
    *) dialog=$(wait_for found shown "$1") ;;
    esac || true
    [ -n "$dialog" ] || fail "no dialog \"$1\" to click in"
    read -r x y w h <<< "$(geometry "$dialog")"
    case "$dy" in
    top+*) dy=$((${dy#top+} - h / 2)) ;;
    bottom-*) dy=$((h / 2 - ${dy#bottom-})) ;;
    esac
    xdotool mousemove $((x + w / 2 + $2)) $((y + h / 2 + dy))
    click_here "($2, $3) of the dialog \"$1\""
}
# How many lists dropped down from a text field are shown: viewable override-redirect windows at
# least 200 px wide (a tooltip or a menu of the bars is narrower); with $1 and $2, at least $1 px
# wide and $2 px high.
popup_count() {
    local w info n=0
    for w in $(xwininfo -root -children | awk '/^     0x/{print $1}'); do
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        grep -q 'Override Redirect State: yes' <<< "$info" || continue
        grep -q 'Map State: IsViewable' <<< "$info" || continue
        [ "$(awk '/^  Width/{print $NF}' <<< "$info")" -ge "${1:-200}" ] || continue
        [ "$(awk '/^  Height/{print $NF}' <<< "$info")" -ge "${2:-0}" ] && n=$((n + 1))
    done
    echo $n
}
# Whether a menu has dropped down: a viewable override-redirect window of two lines at least
# (the Help menu's two items: 50 px high; a tooltip has one line).
menu_shown() { [ "$(popup_count 1 40)" -gt 0 ]; }
# The menu of the menu bar's title at ($1, $2) of the main window's client area dropped down
# with a click; the keys go to it once it shows (before, they went to the main window).
open_menu() {
    click "$1" "$2"
    wait_for menu_shown || fail "the menu at ($1, $2) did not drop down"
    running || fail "the program ended on opening the menu at ($1, $2)"
}
# Waits until $1 such lists are shown.
popups_are() { [ "$(popup_count)" -eq "$1" ]; }
wait_popup() { wait_for popups_are "$1" || fail "$2"; }
# The top shown window of the stack but the main window, larger than 100 x 100 (a dialog, not
# a tooltip; other least sizes as $1 x $2).
top_dialog() {
    local w main top="" info
    main=$(shown ' - Vellicor$')
    for w in $(stack); do
        [ "$w" = "$main" ] && continue
        info=$(xwininfo -id "$w" 2>/dev/null) || continue
        grep -q 'Map State: IsViewable' <<< "$info" || continue
        [ "$(awk '/^  Width/{print $NF}' <<< "$info")" -gt "${1:-100}" ] || continue
        [ "$(awk '/^  Height/{print $NF}' <<< "$info")" -gt "${2:-100}" ] || continue
        top=$w
    done
    echo "$top"
}
# Waits until a dialog shows above the main window, and until none does.
dialog_shown() { [ -n "$(top_dialog)" ]; }
no_dialog_shown() { [ -z "$(top_dialog)" ]; }
wait_dialog() { wait_for dialog_ready || fail "$1"; }
# The top dialog (id) once the program has given it the focus.
dialog_ready() { local id; id=$(top_dialog) && [ -n "$id" ] && state_is "$id"; }
wait_no_dialog() { wait_for no_dialog_shown || fail "$1"; }
# Waits until the flyout of the last `flyout_pick` has hidden and a dialog shows above the main
# window (the flyout, a window of a dialog's size too, would be taken for the dialog while it
# shows).
dialog_not_flyout() { hidden "${flyout_shown%% *}" && dialog_ready; }
wait_flyout_dialog() { wait_for dialog_not_flyout || fail "$1"; }
# The main window's title ("<file> - Vellicor").
title() { /usr/bin/python3 "$e2e_dir/x_windows.py" title ' - Vellicor$'; }
# The main window's title of a new project, in the settings' language.
# The File menu's letter, marked in its title ("&File", "&Archivo"): Alt with it drops the menu.
# The desktop's open dialog is named by the program, in its language.
case "${VLCR_E2E_COUNTRY:-ENU}" in
ESP) untitled_title="Sin título - Vellicor"; file_letter=a; open_name='^Abrir' ;;
*) untitled_title="Untitled - Vellicor"; file_letter=f; open_name='^Open' ;;
esac

title_is() { [ "$(title)" = "$1" ]; }
wait_title() {
    wait_for title_is "$1" && return 0
    fail "the main window's title is \"$(title)\", not \"$1\""
}
start() {
    "$build/bin/Vellicor" "$@" >> "$work/vellicor.log" 2>> "$stderr_log" &
    pid=$!
    # The program reads its data folder before it shows a window: on a machine busy with builds
    # that takes several times the bound of a step.
    local wait_bound=$start_bound
    wait_for window_shown ' - Vellicor$' || fail "the main window did not show"
    # The start dialog ("Vellicor") comes once the main window is shown, made for it.
    wait_window '^Vellicor$' "the start dialog did not open with the focus" "$(shown ' - Vellicor$')"
}
running() { kill -0 "$pid" 2>/dev/null; }
ended() { ! running; }
wait_exit() {
    wait_for ended || fail "$1"
    wait "$pid" || true
    pid=""
}
# Ends the program from outside (SIGTERM) and waits for it.
stop() { kill "$pid"; wait_exit "the program did not end on SIGTERM"; }
# Waits for a window whose name matches the pattern (a dialog, a question).
window_shown() { [ -n "$(windows_named "$1")" ]; }
hidden_by_name() { [ -z "$(shown "$1")" ]; }
# Whether the window (id) is not shown.
hidden() { [[ "$(xwininfo -id "$1" 2>/dev/null)" != *"Map State: IsViewable"* ]]; }
# The window named $1 once it is shown and has the program's focus, in $window; with $3 made for
# that window (id); $2 is the failure when it has not within the bound.
wait_window() { window=$(wait_for ready_named "$1" "" "${3:-}") || fail "$2"; }
# The main window once it has the focus back (after a dialog, before keys meant for it).
wait_main_focus() { wait_for state_is "$(shown ' - Vellicor$')" || fail "$1"; }
# Drops the File menu down and picks an item with the arrow keys ("Up" alone: the last item).
menu_item() { open_menu 18 11; press "$@" Return; }
# The File menu dropped down from the keyboard (Alt and its letter, pressed once) and an item
# picked with the arrow keys, as menu_item does with a click.
menu_item_by_key() {
    wait_main_focus "the main window did not have the focus for Alt+$file_letter"
    press "alt+$file_letter"
    wait_for menu_shown || fail "Alt+$file_letter did not drop the File menu down"
    press "$@" Return
}
# File Open through Ctrl+O and the desktop's file dialog: a file of the data folder's Docs.
# Ctrl+O is pressed once the main window has the focus back from the start dialog.
open_doc() {
    wait_main_focus "the main window did not get the focus back for Ctrl+O"
    press ctrl+o
    wait_window "$open_name" "Ctrl+O did not open the file dialog"
    # As a person, the name is typed once the dialog lists the folder: the location bar's list of
    # completions, filled while the name is typed, would open over it and take the Return.
    wait_for state_is "$window" "" 1 || fail "the file dialog did not list the folder"
    keys ctrl+l
    # The location bar completes a typed start inline ("S" gets "ample " of both "Sample
    # kitchen.vlp" and "Sample room.vlp"), racing with the typing. It completes only at the
    # end of the text: the name goes in without its first character, which then goes in front.
    xdotool type --delay 80 "${1:1}"
    keys Home
    xdotool type --delay 80 "${1:0:1}"
    keys End
    shot "$2"
    # Once the folder is read, the location bar drops its list of completions down with the typing
    # (on the bare display as under a window manager, but not when the typing came first): a
    # Return while the list is open only takes the completion and closes the list. As a person
    # who sees it, the script closes it with Return first; Return then opens the file.
    if [ "$(popup_count)" -gt 0 ]; then
        press Return
        wait_popup 0 "the file dialog's list of completions stayed open after Return"
    fi
    press Return
    wait_title "$1 - Vellicor"
    # The title comes before the opened room's last frame.
    settled "the program did not settle after opening $1"
}
# Ctrl+S once the main window has the focus (the project file must change), then File > Exit,
# which must end the program without a question.
save_and_exit() {
    local before
    before=$(md5sum "$1")
    wait_main_focus "the main window did not have the focus for Ctrl+S"
    press ctrl+s
    wait_for differs_from "$1" "$before" || fail "Ctrl+S did not write the project"
    menu_item Up
    wait_exit "the program did not end on File > Exit after saving (a question?)"
}
# The paint flyout's "Unit materials" dialog opened, shot as $1.
open_unit_materials() {
    flyout_pick 533 51 593 175
    wait_flyout_dialog "the paint flyout's Unit materials opened nothing"
    shot "$1"
}
# The unit materials' picker closed on its choice (shot as $1), then the dialog with OK and
# "Apply to all units" ticked (the plan shot as $2).
apply_to_all_units() {
    dclick ^ -57 237                  # the picker's OK
    shot "$1"
    dclick ^ 77 208                   # OK, "Apply to all units" ticked
    wait_no_dialog "the unit materials dialog stayed open"
    shot "$2"
}
# File > Save, then File > Exit without a question, through the menu: after a dialog of a
# command that disabled the top bar, the keys reached nothing until the view was clicked.
differs_from() { [ "$(md5sum "$1")" != "$2" ]; }
menu_save_and_exit() {
    local before
    before=$(md5sum "$1")
    menu_item Down Down Down          # "Save"
    wait_for differs_from "$1" "$before" || fail "File > Save did not write the project"
    menu_item Up
    wait_exit "the program did not end on File > Exit after saving (a question?)"
}
# The point of the main window's client area of a drawing point (x, z) ($4, $5) in a plan's home
# placement, which holds a room's middle (x $3, z $2) in the middle of the view and scales with
# the client area's height: $1 px a cm at a height of 1000 (the bare 1600 x 1000 screen). The
# view spans the client area but for the bars: 8 px from its left, 52 from its right, 75 from
# its top, 48 from its bottom (measured: under openbox, whose title bar takes 19 px of the
# height, the sample room's walls shrink by the same 1.9 %).
plan_place() {
    main_place
    /usr/bin/python3 -c "s = $1 * $mh / 1000; print(round(($mw - 44) / 2 + s * ($5 - $2)), round(($mh + 27) / 2 + s * ($4 - $3)))"
}
# The sample room's home placement: on the bare screen a drawing point (x, z) is at (532.5 +
# 1.225 z, 195.5 + 1.225 x) (its inner corners measured on the picture for room_edit_e2e.sh).
plan_at() { plan_place 1.225 200.41 259.59 "$1" "$2"; }
# Pictures $1 and $2 alike in the view (the main window's client area without its bars): no
# pixel differs, or with $3 ("areas") no area of 5 x 5 pixels (a surface's material, the
# room's light), lines 1 to 4 pixels wide left out.
same_view() {
    main_place
    /usr/bin/python3 - "$shots/$1.png" "$shots/$2.png" $((mx + 8)) $((my + 75)) $((mx + mw - 52)) $((my + mh - 48)) "${3:-pixels}" <<'PY'
import sys
from PIL import Image, ImageChops, ImageFilter
box = tuple(int(v) for v in sys.argv[3:7])
a = Image.open(sys.argv[1]).convert("RGB").crop(box)
b = Image.open(sys.argv[2]).convert("RGB").crop(box)
diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > 24 else 0)
lines = sum(diff.histogram()[255:])
if sys.argv[7] == "areas":
    diff = diff.filter(ImageFilter.MinFilter(5))
changed = sum(diff.histogram()[255:])
print(f"{lines} pixels differ; {changed} of them in what is compared, within {diff.getbbox()}")
sys.exit(0 if changed == 0 else 1)
PY
}
# The colour "r,g,b" of a screen point of a picture, and of a point of the main window's client area.
screen_pixel() {
    screen pixel "$1" "$2" "$3"
}
pixel_of() { main_place; screen_pixel "$1" $((mx + $2)) $((my + $3)); }
# The pointer carried at a person's pace (4 px a step, 10 ms apart) through the points of the
# main window's client area given ("x y x y ...", from the first): every window it crosses sees
# the moves, as under a hand (the pace is what is checked: a fixed time on purpose).
glide() {
    main_place
    local x=$1 y=$2 tx ty dx dy n i
    local steps=(mousemove $((mx + x)) $((my + y)) sleep 0.01)
    shift 2
    while [ $# -ge 2 ]; do
        tx=$1 ty=$2
        shift 2
        dx=$((tx - x)) dy=$((ty - y))
        n=$(( (${dx#-} + ${dy#-}) / 4 ))
        [ "$n" -gt 0 ] || n=1
        for i in $(seq 1 $n); do
            steps+=(mousemove $((mx + x + (tx - x) * i / n)) $((my + y + (ty - y) * i / n)) sleep 0.01)
        done
        x=$tx y=$ty
    done
    xdotool "${steps[@]}"
}
# How many tooltips of the main window's tools are shown: viewable windows of the tooltip type
# that the toolkit made transient for the main window (a dialog's own tooltips stand for the
# dialog). A tooltip's name is the program's, "Vellicor" (as a message box's): only the shown
# windows of that name are read (reading every window took seconds on a loaded machine).
main_tooltips() {
    local main w n=0 props
    main=$(printf '0x%x' "$(shown ' - Vellicor$')")
    for w in $(windows_named '^Vellicor$' popups); do
        props=$(xprop -id "$w" _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR 2>/dev/null) || continue
        [[ "$props" == *_NET_WM_WINDOW_TYPE_TOOLTIP* ]] || continue
        grep -q "WM_TRANSIENT_FOR(WINDOW): window id # $main\$" <<< "$props" && n=$((n + 1))
    done
    echo "$n"
}
main_tooltip_shown() { [ "$(main_tooltips)" -gt 0 ]; }
# The pointer rests on the main window's client point ($1, $2) until the tool there shows its
# tooltip: the tooltips are seen by main_tooltips.
rest_for_tooltip() {
    point "$1" "$2"
    wait_for main_tooltip_shown || fail "no tooltip showed with the pointer resting at ($1, $2)"
}
# While a dialog is up no tooltip of the main window's tools shows, over the 2 s after it came
# (a tooltip shown before stays hidden, and none comes under the resting pointer); $1 names the
# dialog. The time is what is checked: the 2 s are watched in full.
no_main_tooltip() {
    local start=${EPOCHREALTIME//[!0-9]/}
    while [ $((${EPOCHREALTIME//[!0-9]/} - start)) -lt 2000000 ]; do
        if main_tooltip_shown; then
            shot "tooltip-over-$1"
            fail "a tooltip of the main window shows over $1"
        fi
        sleep 0.1
    done
}
# Whether two colours differ by at most $3 (12).
colour_near() {
    local a b i d
    IFS=, read -r -a a <<< "$1"
    IFS=, read -r -a b <<< "$2"
    [ "${#a[@]}" -eq "${#b[@]}" ] && [ "${#a[@]}" -gt 0 ] || return 1
    for i in "${!a[@]}"; do
        d=$((a[i] - b[i]))
        [ "${d#-}" -le "${3:-12}" ] || return 1
    done
}
# The top bar's Rotate on the unit at the client point ($1, $2), turned by $3 with the rotate
# dialog's first turning button, the dialog then closed; pictures $4 (the dialog) and $5.
rotate_unit_at() {
    click 338 51                  # the top bar's Rotate
    click "$1" "$2"
    wait_dialog "Rotate on the unit at ($1, $2) opened no dialog"
    shot "$4"
    dclick ^ 36 68                # "A ="
    keys ctrl+a; xdotool type --delay 80 "$3"; settled "the program did not take the angle typed"
    dclick = -56 5                # the first of the two turning buttons
    shot "$5"
    keys Escape
    wait_no_dialog "Escape did not close the rotate dialog"
}
# The top bar's Delete on the unit at the client point ($1, $2), its question answered Yes ($3:
# the failure when no question comes); pictures $4 (the question) and $5.
delete_unit_at() {
    click 377 51                  # the top bar's Delete
    click "$1" "$2"
    wait_window '^Vellicor$' "$3"
    shot "$4"
    dclick '^Vellicor$' 87 23     # "Yes"
    shot "$5"
}
# The program started with a project file, the start dialog closed, the project shown; then a
# picture named $2.
start_project() {
    start "$1"
    keys Escape
    wait_title "$(basename "$1") - Vellicor"
    settled "the program did not settle on the opened project"
    shot "$2"
}
# The saved project decoded and checked by the Python script on standard input (which may
# import saved_plan); $2 is the failure's message.
check_saved() {
    "$build/bin/vlcr-data" decode "$1" "$work/saved.xml"
    PYTHONPATH="$e2e_dir" /usr/bin/python3 - "$work/saved.xml" || fail "$2"
}
