#!/usr/bin/env bash
# failed-cases.sh LOG TEST...: the failed GoogleTest cases of each ctest TEST, one a line, read
# from LOG (a ctest run's Testing/Temporary/LastTest.log).
# A test named after its program alone ("data_tests": the program's cases run in one process)
# gives "data_tests.Suite.Case" for each case its output reports failed; when its output names
# none (it crashed before GoogleTest's summary), the test's own name. Any other test (one case,
# or not a GoogleTest program) gives its own name.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 LOG [TEST...]" >&2; exit 2; }
log=$1
shift
for test in "$@"; do
    cases=""
    if [[ "$test" != *.* ]]; then
        # The lines of that test's section that report a failed case: "[  FAILED  ] Suite.Case",
        # followed by " (12 ms)" or ", where GetParam() = ..." or nothing (the closing summary).
        cases=$(awk -v test="$test" '
            /^[0-9]+\/[0-9]+ Test: / { current = substr($0, index($0, ": ") + 2); next }
            current == test && /^\[  FAILED  \] [A-Za-z_]/ {
                name = $4
                sub(/,$/, "", name)
                print test "." name
            }' "$log" | sort -u)
    fi
    if [ -n "$cases" ]; then
        echo "$cases"
    else
        echo "$test"
    fi
done
