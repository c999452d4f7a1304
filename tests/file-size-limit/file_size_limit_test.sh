#!/usr/bin/env bash
# file_size_limit_test.sh SAMPLE_ROOM DEMO_DATA VLCR_DATA MAKE_SAMPLE_KITCHEN -- PROGRAM...
# Under a file-size limit a program that writes files fails the write and says so: it is not
# ended by SIGXFSZ, the file it was to replace stays as it was and no temporary is left. The
# tools are run writing past the limit; the programs with windows (on the display the test is
# given) are watched until they ignore the signal, which they do before anything else.
set -uo pipefail
[ $# -ge 6 ] && [ "$5" = "--" ] || { echo "usage: $0 room demo-data vlcr-data make-sample-kitchen -- program..." >&2; exit 2; }
room=$1 demo=$2 vlcr_data=$3 make_kitchen=$4
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The programs keep their registry and settings in the test's own folder.
export VELLICOR_REGISTRY_DIR="$work/registry" HOME="$work/home"
mkdir -p "$VELLICOR_REGISTRY_DIR" "$HOME"
failures=0

# The command run with the signal's default action (whatever the caller ignores) and a limit of
# the given KB.
limited() {
    local kb=$1
    shift
    env --default-signal=XFSZ bash -c 'ulimit -f "$0" && exec "$@"' "$kb" "$@"
}

# name | limit in KB | the file written | command
{
    echo '<Root>'
    for i in $(seq 6000); do echo "<I N=\"$i\" Text=\"a line that makes the file larger than the limit\"/>"; done
    echo '</Root>'
} > "$work/big.xml"
mkdir -p "$work/encode" "$work/kitchen"
while IFS='|' read -r name kb target command; do
    printf 'the old file\n' > "$target"
    out=$(limited "$kb" bash -c "$command" 2>&1)
    status=$?
    left=$(find "$(dirname "$target")" -type f ! -path "$target" | wc -l)
    if [ $status -gt 128 ]; then
        echo "FAIL $name: ended by signal $((status - 128))"
        failures=$((failures + 1))
    elif [ $status -eq 0 ]; then
        echo "FAIL $name: said it wrote a file larger than the limit ($out)"
        failures=$((failures + 1))
    elif [ "$(cat "$target")" != "the old file" ]; then
        echo "FAIL $name: the file it was to replace changed"
        failures=$((failures + 1))
    elif [ "$left" -ne 0 ]; then
        echo "FAIL $name: $left files left beside the target"
        failures=$((failures + 1))
    else
        echo "ok   $name: failed with status $status: $out"
    fi
done <<EOF_CASES
vlcr-data encode|40|$work/encode/out.xml|"$vlcr_data" encode "$work/big.xml" "$work/encode/out.xml"
make-sample-kitchen|40|$work/kitchen/kitchen.vlp|"$make_kitchen" "$demo" "$room" "$work/kitchen/kitchen.vlp"
EOF_CASES

# SIGXFSZ is signal 25: bit 24 of the ignored-signals mask in /proc.
ignores_file_size_signal() {
    local mask
    mask=$(awk '/^SigIgn:/ {print $2}' "/proc/$1/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (( (16#$mask >> 24) & 1 ))
}
for program in "$@"; do
    name=$(basename "$program")
    env --default-signal=XFSZ "$program" > "$work/$name.log" 2>&1 &
    pid=$!
    seen=0
    # Until the program ignores the signal or ends (a bound only for a program that never does).
    for _ in $(seq 12000); do
        if ignores_file_size_signal "$pid"; then seen=1; break; fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ $seen -eq 1 ]; then
        echo "ok   $name: ignores SIGXFSZ"
    else
        echo "FAIL $name: never ignored SIGXFSZ"
        failures=$((failures + 1))
    fi
done
[ $failures -eq 0 ]
