#!/usr/bin/env bash
# The waits of e2e_common.sh against states that never come, with a short bound: each must fail,
# and a wait for a window ready must not take a weaker state (the window shown without the
# focus, the focus on another control, a window made for another owner). Usage: waits_e2e.sh
# <build folder>.
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$1" e2e-waits

# "pass" or "fail": how a wait given as the arguments ends within a bound of 2 s.
ends() { if wait_bound=2 wait_for "$@" > /dev/null; then echo pass; else echo fail; fi; }
# Each line: what the wait must end with, then the wait.
check_waits() {
    local expected rest
    while read -r expected rest; do
        [ -n "$expected" ] || continue
        eval "set -- $rest"
        [ "$(ends "$@")" = "$expected" ] || fail "$rest: expected to $expected"
        echo "  $expected: $rest"
    done
}

step "no program: it answers nothing"
check_waits <<'CASES'
fail state_is
CASES

step "the start dialog up, made for the main window, with the focus"
start
main_place
main=$(shown ' - Vellicor$')
entry=$(shown '^Vellicor$')
untouched="$work/untouched"
: > "$untouched"
check_waits <<CASES
pass ready_named '^Vellicor\$'
pass ready_named '^Vellicor\$' '' $main
fail ready_named '^Vellicor\$' '' $entry
fail ready_named '^Vellicor\$' GtkEntry
fail ready_named ' - Vellicor\$'
fail ready_named '^Views\$'
fail state_is $main
fail hidden $entry
fail flyout_of 689
fail differs_from '$untouched' '$(md5sum "$untouched")'
CASES

step "Escape: the main window has the focus, the start dialog has gone"
keys Escape
wait_main_focus "the main window did not get the focus back"
check_waits <<CASES
pass ready_named ' - Vellicor\$'
fail ready_named '^Vellicor\$'
pass hidden $entry
CASES
stop
echo "e2e: all steps passed"
