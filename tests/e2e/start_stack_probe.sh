#!/usr/bin/env bash
# start_stack_probe.sh <build folder>: starts the program and looks, 2 s after the start dialog
# shows, whether it stands above the main window and has the keyboard focus. Exit 0 when it
# does, 1 when not (with the stack and focus printed). Run under a window manager with
# VLCR_E2E_WM=openbox, in a loop to measure how often the start goes wrong.
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$1" e2e-probe
start
sleep "${PROBE_WAIT:-1.5}" # the time is what is probed: the stack and focus that long after
find_window '^Vellicor$' "the start dialog is not shown"
start_dialog=$window
find_window ' - Vellicor$' "the main window is not shown"
main_window=$window
order=$(stack | tr ' ' '\n' | grep -n -x -e "$start_dialog" -e "$main_window" | cut -d: -f2 | tr '\n' ' ')
focus=$(xdotool getwindowfocus 2>/dev/null || true)
echo "stack: $order dialog $start_dialog main $main_window focus $focus"
[ "$order" = "$main_window $start_dialog " ] && [ "$focus" = "$start_dialog" ]
