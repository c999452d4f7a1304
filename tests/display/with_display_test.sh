#!/usr/bin/env bash
# with_display_test.sh LAUNCHER...: checks that LAUNCHER (scripts/with-display.sh) gives the
# command a display that window tests can rely on, case by case.
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: $0 launcher..." >&2; exit 2; }
launcher=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() { # check NAME EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        echo "ok   $1"
    else
        echo "FAIL $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}

# A server that reset when its last client left dropped the connections being set up at that
# moment; a reset also clears the root window's properties, which shows it without timing.
kept=$("${launcher[@]}" sh -c 'xprop -root -f VLCR_MARK 8s -set VLCR_MARK kept &&
                                xprop -root VLCR_MARK' 2>&1)
check "the server keeps its state when its last client leaves" \
      'VLCR_MARK(STRING) = "kept"' "$kept"

size=$("${launcher[@]}" -s "-screen 0 1600x1200x24" sh -c 'xdpyinfo | grep dimensions' 2>&1 |
       awk '{print $2}')
check "the screen has the size asked for" "1600x1200" "$size"

"${launcher[@]}" sh -c 'XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1; echo $?' >"$work/refused"
check "a client without the run's cookie is refused" "1" "$(cat "$work/refused")"

"${launcher[@]}" sh -c 'xdpyinfo >/dev/null && echo "$DISPLAY"' >"$work/first" 2>&1 &
first=$!
"${launcher[@]}" sh -c 'xdpyinfo >/dev/null && echo "$DISPLAY"' >"$work/second" 2>&1
wait $first
apart=different
[ -s "$work/first" ] && [ "$(cat "$work/first")" != "$(cat "$work/second")" ] || apart="$(cat "$work/first") and $(cat "$work/second")"
check "runs started side by side get a display each" different "$apart"

"${launcher[@]}" sh -c 'exit 3'
check "the command's exit status is passed on" 3 $?

[ $failures -eq 0 ]
