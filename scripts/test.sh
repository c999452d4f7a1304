#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test headless, in shuffled order:
# the normal build, then AddressSanitizer + UndefinedBehaviorSanitizer, then bounded fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh

jobs=$(nproc)
xvfb=(xvfb-run -a -s "-screen 0 1920x1080x24")
# The compiler cache lives outside the clone, so later clean clones on this machine reuse it;
# paths below the checkout hash alike whatever folder the clone is in.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vellicor-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
echo "== tests"
# A window test whose toolkit could not open the display on a loaded machine fails at its first
# line; the failed tests run once more, one at a time, and only a second failure counts.
"${xvfb[@]}" ctest --test-dir build --output-on-failure --schedule-random -j "$jobs" -LE fuzz ||
    { echo "== the failed tests once more, one at a time"
      "${xvfb[@]}" ctest --test-dir build --output-on-failure --rerun-failed; }

echo "== sanitizers"
# The sanitizers watch the tests of our own parsing and model code (ctest label "model"); the
# window and drawing tests run in the normal build only, which keeps CI short on small machines.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVLCR_SANITIZE=ON -DVLCR_BENCH=OFF
cmake --build build-asan -j "$jobs" --target model_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "${xvfb[@]}" ctest --test-dir build-asan --output-on-failure --schedule-random -j "$jobs" -L model

if [ -f fuzz/CMakeLists.txt ]; then
    echo "== fuzzing"
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVLCR_FUZZ=ON -DVLCR_BENCH=OFF -DVLCR_FUZZ_SECONDS="${VLCR_FUZZ_SECONDS:-60}"
    cmake --build build-fuzz -j "$jobs" --target fuzzers
    ctest --test-dir build-fuzz --output-on-failure -L fuzz -j "$jobs"
fi
echo "== all tests passed"
