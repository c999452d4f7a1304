#!/usr/bin/env bash
# A normal start and run write nothing to standard error: the program started with the sample
# kitchen, the start dialog closed, the file dialog (Ctrl+O) and the About box (Help > About)
# opened and closed, File > Exit. What the program wrote to standard error is read back: only
# the known lines of the system's own libraries below may be there, nothing of the program's
# nor of the toolkit's checks.
# Usage: quiet_e2e.sh <build folder>. Pictures go to <build folder>/e2e-quiet/.
set -euo pipefail

source "$(dirname "$0")/e2e_common.sh" "$1" e2e-quiet
stderr_log="$work/stderr.log"
: > "$stderr_log"

step "start with the sample kitchen; Escape on the start dialog"
start_project "$work/data/Docs/Sample kitchen.vlp" 01-kitchen

step "the file dialog and the About box"
point 700 500; sleep 0.3
keys ctrl+o
wait_window '^Open' "Ctrl+O did not open the file dialog"
shot 02-file-dialog
keys Escape
sleep 1
click 61 11 0.8
keys Up Return
wait_window '^About' "Help > About did not open the About box"
shot 03-about
keys Escape
sleep 1

step "File > Exit"
menu_item Up
wait_exit "the program did not end on File > Exit"

step "standard error holds only known lines of the system's libraries"
/usr/bin/python3 - "$stderr_log" <<'PY' || fail "the program wrote to standard error"
import re, sys
# Lines the desktop's own libraries may write in a bare test session (no session bus, no
# accessibility bus); none of them comes from the program.
known = [
    r"dbind-WARNING .*AT-SPI",
    r"Couldn't connect to accessibility bus",
]
lines = [l.rstrip("\n") for l in open(sys.argv[1], encoding="utf-8", errors="replace") if l.strip()]
unknown = [l for l in lines if not any(re.search(k, l) for k in known)]
print(f"standard error: {len(lines)} lines, {len(unknown)} not known")
for l in unknown[:40]:
    print("  " + l)
sys.exit(1 if unknown else 0)
PY
[ -s "$build/demo-data/help/videos.html" ] || fail "the demo data folder has no help/videos.html"
echo "e2e: all steps passed"
