#!/usr/bin/env bash
# with-display.sh [-n NUMBER] [-s "server arguments"] COMMAND...: runs COMMAND on an X server of
# its own (display NUMBER when given, else the first free one).
#
# The server never resets (-noreset). By default an X server resets when its last client leaves,
# and drops every connection still being set up at that moment: with tests starting and ending
# side by side on a loaded machine, a test that connected just then found "no display" at its
# first line. The server picks a free display number itself (-displayfd) and tells it once it
# takes connections, so runs that start side by side on one machine never race for the same
# number, and no client connects before the server is ready. Its authority file is private to
# the run. The client limit is raised well above what a parallel test run opens.
set -euo pipefail

server_args="-screen 0 1920x1080x24"
display=""
while [ $# -gt 1 ]; do
    case "$1" in
    -n) display=":$2" ;;
    -s) server_args=$2 ;;
    *) break ;;
    esac
    shift 2
done
[ $# -gt 0 ] || { echo "usage: $0 [-n number] [-s \"server arguments\"] command..." >&2; exit 2; }

work=$(mktemp -d -t vellicor-display.XXXXXX)
server=""
finish() {
    [ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; }
    rm -rf "$work"
}
trap finish EXIT

# One cookie for whatever number the server takes: an entry of any address and no display number
# (numeric form: family, address, number, name "MIT-MAGIC-COOKIE-1", data).
export XAUTHORITY="$work/Xauthority"
touch "$XAUTHORITY"
echo "ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 $(mcookie)" | xauth -q nmerge -

mkfifo "$work/number"
# shellcheck disable=SC2086 # the server arguments are words
Xvfb $display -displayfd 3 -noreset -nolisten tcp -maxclients 1024 -auth "$XAUTHORITY" $server_args \
    3>"$work/number" 2>"$work/server.log" &
server=$!
number=""
read -r -t 60 number <"$work/number" || true
if [ -z "$number" ]; then
    echo "$0: the X server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
export DISPLAY=":$number"

set +e
"$@"
status=$?
set -e
exit $status
