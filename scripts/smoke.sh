#!/usr/bin/env bash
# smoke.sh BUILD PROJECT: the end of `scripts/run.sh --smoke`. Starts the program as run.sh does
# (the settings of BUILD/registry, so the demo data folder), with PROJECT; closes the start
# dialog, waits until the plan is painted, and leaves through File > Exit. Succeeds only when
# the main window showed with the project's name, the plan holds a drawing (not one plain
# colour) and the program ended by itself with status 0. Needs a display (DISPLAY); with
# VLCR_E2E_WM=openbox, openbox runs on it first (run.sh gives it an X server of its own when
# there is no display). Pictures go to BUILD/smoke/ (smoke-wm/).
# The program is driven from outside, by keys and clicks, with the end-to-end scripts' helpers.
set -euo pipefail
build=$1
project=$2
[ -f "$project" ] || { echo "smoke: no project \"$project\""; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "smoke: needs a display (scripts/with-display.sh runs one)"; exit 1; }

source "$(dirname "$0")/../tests/e2e/e2e_common.sh" "$build" smoke
# Ended from outside (run.sh's time limit), the program started is ended too (e2e_common's
# cleanup on exit).
trap 'exit 124' TERM
# The user's settings, as run.sh wrote them, not the end-to-end scripts' copy of the data folder.
export VELLICOR_REGISTRY_DIR="$build/registry"

step "start with \"$(basename "$project")\"; Escape on the start dialog"
start_project "$project" 01-project

step "the plan is painted"
# The plan view spans the main window's client area but for the bars (8 px from its left, 52
# from its right, 75 from its top, 48 from its bottom; tests/e2e/e2e_common.sh's plan_place).
# A painted plan holds walls, units and their outlines: at least 0.5 % of it stands out from
# its commonest colour (the paper) by more than 80 in a channel. An unpainted view is one
# colour; an empty plan is the paper and its grid, whose lines stand out by 60 at most.
main_place
/usr/bin/python3 - "$shots/01-project.png" "$mx" "$my" "$mw" "$mh" <<'PY' || fail "the plan is not painted"
import sys
from collections import Counter
from PIL import Image
path, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:])
plan = Image.open(path).convert("RGB").crop((x + 8, y + 75, x + w - 52, y + h - 48))
counts = Counter(plan.getdata())
paper = counts.most_common(1)[0][0]
drawn = sum(n for colour, n in counts.items()
            if max(abs(a - b) for a, b in zip(colour, paper)) > 80) / (plan.width * plan.height)
print(f"the plan: {plan.width} x {plan.height} px, {len(counts)} colours, "
      f"{drawn:.1%} drawn over its paper {paper}")
sys.exit(0 if drawn >= 0.005 else 1)
PY

step "File > Exit"
menu_item Up
# An unchanged project asks nothing; were it to ask about saving, No leaves the file as it was.
for _ in $(seq 1 25); do
    running || break
    if window_shown '^Vellicor$'; then
        echo "-- the program asked about saving: No"
        press alt+n
        break
    fi
    sleep 0.2
done
for _ in $(seq 1 100); do running || break; sleep 0.2; done
running && fail "the program did not end on File > Exit"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "smoke: the main window showed, the plan was painted, the program ended with status 0"
