#!/usr/bin/env bash
# Installs what is needed, builds Vellicor and its demo data folder, writes the settings an
# installer would write (into a registry folder of this checkout) and starts the program.
# Its arguments go to the program (a project to open).
# run.sh --smoke [PROJECT]: the same first run, then the program opens PROJECT ("Sample
# kitchen.vlp" of the demo data folder unless given), and scripts/smoke.sh checks that the plan
# is painted and ends the program through File > Exit; the exit status says whether all went well.
set -euo pipefail
smoke=""
project=""
if [ "${1:-}" = --smoke ]; then
    smoke=1
    # A project named from the folder the command was started in.
    [ $# -lt 2 ] || project=$(realpath "$2")
fi
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh
# The build folder's configuration is test.sh's too (scripts/build-options.sh): what one command
# compiled, the other finds up to date. This one builds the deliverables and the demo data
# folder only, not the tests and benchmarks.
source scripts/build-options.sh
vlcr_configure
cmake --build build -j "$(nproc)" --target Vellicor Orvex Pathlume VlcrSetup vlcr-data demo_data

data="$root/build/demo-data"
export VELLICOR_REGISTRY_DIR="$root/build/registry"
mkdir -p "$VELLICOR_REGISTRY_DIR"
if [ ! -f "$VELLICOR_REGISTRY_DIR/HKEY_LOCAL_MACHINE.reg" ]; then
    cat > "$VELLICOR_REGISTRY_DIR/HKEY_LOCAL_MACHINE.reg" <<REG
[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]
@="$data"
"MeterToUnit"="100"
"Country"="ENU"
"SubProduct"="0"
REG
fi
if [ -n "$smoke" ]; then
    # Without a display (a server, a remote shell) the smoke run takes an X server of its own.
    own_display=()
    [ -n "${DISPLAY:-}" ] || own_display=(scripts/with-display.sh -s "-screen 0 1600x1000x24")
    # A program that hangs, or never shows its window, fails the run instead of holding it.
    status=0
    "${own_display[@]}" timeout 300 scripts/smoke.sh "$root/build" \
        "${project:-$data/Docs/Sample kitchen.vlp}" || status=$?
    [ "$status" -ne 124 ] || echo "smoke: not done within 300 s"
    exit "$status"
fi
exec build/bin/Vellicor "$@"
