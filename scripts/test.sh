#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test headless, in shuffled order:
# the normal build, then AddressSanitizer + UndefinedBehaviorSanitizer, then bounded fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh

jobs=$(nproc)
# Window tests run on an X server of their own (scripts/with-display.sh says why it is not
# xvfb-run's). They read the size of the screen they run on.
# VLCR_DISPLAY names the display number to take on a machine where numbers are handed out.
xvfb=(scripts/with-display.sh ${VLCR_DISPLAY:+-n "$VLCR_DISPLAY"} -s "-screen 0 1920x1080x24")
# The compiler cache lives outside the clone, so later clean clones on this machine reuse it;
# paths below the checkout hash alike whatever folder the clone is in.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vellicor-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1

# CI's builds carry line tables only (-g1): backtraces and sanitizer reports still name files
# and lines, and a source compiles in about three quarters of the time full debug information
# takes. The optimisation, and so what the tests see, is the usual build's.
lines_only=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
# Each target compiles its sources in batches of 16 (cmake/UnityBuild.cmake): the toolkit's, the
# engine's and the test framework's headers are read once a batch instead of once a source.
unity=(-DCMAKE_UNITY_BUILD=ON)

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lines_only[@]}" "${unity[@]}"
cmake --build build -j "$jobs"
echo "== tests"
# The failed tests run once more, one at a time, and only a second failure counts; every test
# that passed only the second time is named on the line "flaky: ...", which should stay empty.
failed_tests() { cut -d: -f2- build/Testing/Temporary/LastTestsFailed.log | sort || true; }
if "${xvfb[@]}" ctest --test-dir build --output-on-failure --schedule-random -j "$jobs" -LE fuzz; then
    echo "flaky: none"
else
    first=$(failed_tests)
    echo "== the failed tests once more, one at a time"
    second=""
    "${xvfb[@]}" ctest --test-dir build --output-on-failure --rerun-failed || second=$(failed_tests)
    flaky=$(comm -23 <(echo "$first") <(echo "$second") | paste -sd' ')
    echo "flaky: ${flaky:-none}"
    [ -z "$second" ] || exit 1
fi

echo "== sanitizers"
# The sanitizers watch the tests of our own parsing and model code (ctest label "model"); the
# window and drawing tests run in the normal build only, which keeps CI short on small machines.
# Line tables only here too: a sanitizer's report names files and lines all the same.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVLCR_SANITIZE=ON -DVLCR_BENCH=OFF \
    -DCMAKE_C_FLAGS_DEBUG="-g1" -DCMAKE_CXX_FLAGS_DEBUG="-g1" "${unity[@]}"
cmake --build build-asan -j "$jobs" --target model_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "${xvfb[@]}" ctest --test-dir build-asan --output-on-failure --schedule-random -j "$jobs" -L model

if [ -f fuzz/CMakeLists.txt ]; then
    echo "== fuzzing"
    # Every fuzz target runs, 30 s each by default (VLCR_FUZZ_SECONDS sets another time): the
    # thirteen runs take some three and a half minutes on two cores.
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "${lines_only[@]}" "${unity[@]}" -DVLCR_FUZZ=ON -DVLCR_BENCH=OFF \
        -DVLCR_FUZZ_SECONDS="${VLCR_FUZZ_SECONDS:-30}" -DVLCR_FUZZ_DEMO_DATA="$root/build/demo-data"
    cmake --build build-fuzz -j "$jobs" --target fuzzers
    ctest --test-dir build-fuzz --output-on-failure -L fuzz -j "$jobs"
fi
echo "== all tests passed"
