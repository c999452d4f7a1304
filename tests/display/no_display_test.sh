#!/usr/bin/env bash
# no_display_test.sh PROGRAM...: each window test program, run whole where no display can be had,
# fails the tests that need one cleanly: exit status 1 ("needs a display" said) or 0 (none needed
# one), never a crash, and no set-up or tear-down throws on the way out (a tear-down must cope
# with a set-up that stopped early). Run without DISPLAY, and with a display no server serves.
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: $0 program..." >&2; exit 2; }
failures=0
for program in "$@"; do
    name=$(basename "$program")
    for display in "" ":65001"; do
        out=$(if [ -z "$display" ]; then env -u DISPLAY "$program"
              else DISPLAY=$display "$program"; fi 2>&1)
        status=$?
        what="$name with ${display:-no DISPLAY}"
        thrown=$(grep -c "thrown in \(the test fixture's constructor\|SetUp()\|TearDown()\)" <<< "$out")
        if [ $status -ne 0 ] && [ $status -ne 1 ]; then
            echo "FAIL $what: exit status $status (0 or 1 expected; above 128 is a signal)"
            tail -n 20 <<< "$out"
            failures=$((failures + 1))
        elif [ "$thrown" -gt 0 ]; then
            echo "FAIL $what: $thrown set-ups or tear-downs threw"
            grep -B4 "thrown in" <<< "$out" | head -n 20
            failures=$((failures + 1))
        elif [ $status -eq 1 ] && ! grep -q "needs a display" <<< "$out"; then
            echo "FAIL $what: tests failed, none saying it needs a display"
            failures=$((failures + 1))
        else
            echo "ok   $what: $(grep -c '^\[  FAILED  \].*ms)' <<< "$out") tests failed cleanly"
        fi
    done
done
[ $failures -eq 0 ]
