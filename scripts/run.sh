#!/usr/bin/env bash
# Installs what is needed, builds Vellicor and its demo data folder, writes the settings an
# installer would write (into a registry folder of this checkout) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$root/.cache/ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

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
exec build/bin/Vellicor "$@"
