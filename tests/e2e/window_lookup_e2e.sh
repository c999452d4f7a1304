#!/usr/bin/env bash
# The scripts' look-ups of windows while other windows come and go (a window manager destroys a
# dialog's frame, dozens of windows, when the dialog goes; the toolkit a tooltip's window after
# it hid): a shown window is found by every look-up by its name, and a click in a dialog waits
# for the dialog to show. No program of ours runs: tests/e2e/window_churn.py makes the windows.
# Usage: window_lookup_e2e.sh <build folder>.
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$1" e2e-window-lookup
# No program of ours runs to tell when it has taken a click: a click here only waits for its
# window.
settled() { :; }

step "a window shown steadily, found by its name while windows in it come and go"
exec {churn}< <(exec /usr/bin/python3 "$(dirname "$0")/window_churn.py" "Steady dialog" "Late dialog")
pid=$! # ended with the run, as the program is
read -r -t 30 steady <&"$churn" || fail "the windows to look up did not show"
misses=0
for _ in $(seq 1 40); do
    [ "$(shown '^steady dialog$')" = "$steady" ] || misses=$((misses + 1))
done
[ "$misses" -eq 0 ] || fail "$misses of 40 look-ups did not find the steady window"

step "a click in a dialog that shows 1 s after it is asked for"
kill -USR1 "$pid"
dclick '^Late dialog$' 10 20
read -r x y w h <<< "$(geometry "$dialog")"
eval "$(xdotool getmouselocation --shell)"
[ "$X $Y" = "$((x + w / 2 + 10)) $((y + h / 2 + 20))" ] ||
    fail "the pointer is at $X $Y, not 10 20 from the middle of the late dialog ($x $y $w $h)"
echo "e2e: all steps passed"
