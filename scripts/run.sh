#!/usr/bin/env bash
# Installs what is needed, builds Vellicor and its demo data folder, writes the settings an
# installer would write (into a registry folder of this checkout) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh
# The compiler cache lives outside the clone, so later clean clones on this machine reuse it;
# paths below the checkout hash alike whatever folder the clone is in.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vellicor-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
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
