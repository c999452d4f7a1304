#!/usr/bin/env bash
# no_display_test.sh PROGRAM FILTER: a window test program that cannot get a display fails each of
# its tests (FILTER) cleanly: "needs a display", exit status 1, no crash. Run without DISPLAY,
# and with a display that no server serves.
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 program filter" >&2; exit 2; }
failures=0
for display in "" ":65001"; do
    out=$(if [ -z "$display" ]; then env -u DISPLAY "$1" --gtest_filter="$2"
          else DISPLAY=$display "$1" --gtest_filter="$2"; fi 2>&1)
    status=$?
    what="${display:-no DISPLAY}"
    if [ $status -ne 1 ]; then
        echo "FAIL with $what: exit status $status (1 expected; above 128 is a signal)"
        echo "$out" | tail -n 20
        failures=$((failures + 1))
    elif ! grep -q "needs a display" <<< "$out"; then
        echo "FAIL with $what: no test said it needs a display"
        failures=$((failures + 1))
    else
        echo "ok   with $what: $(grep -c '^\[  FAILED  \].*ms)' <<< "$out") tests failed cleanly"
    fi
done
[ $failures -eq 0 ]
