#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test headless, in shuffled order:
# the normal build, then AddressSanitizer + UndefinedBehaviorSanitizer, then bounded fuzzing
# (one build for both).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh

jobs=$(nproc)
# Window tests run on an X server of their own (scripts/with-display.sh says why it is not
# xvfb-run's). They read the size of the screen they run on.
# VLCR_DISPLAY names the display number to take on a machine where numbers are handed out.
xvfb=(scripts/with-display.sh ${VLCR_DISPLAY:+-n "$VLCR_DISPLAY"} -s "-screen 0 1920x1080x24")
# The build folder's configuration, shared with scripts/run.sh: what one command compiled, the
# other finds up to date.
source scripts/build-options.sh

# Each stage's line says how long the run has taken so far.
run_start=$(date +%s)
stage() { echo "== $1 (at $(( $(date +%s) - run_start )) s)"; }

stage "build"
vlcr_configure
cmake --build build -j "$jobs"

# The sanitizers and the fuzz targets share one clang build (build-check): AddressSanitizer and
# UndefinedBehaviorSanitizer in every object, libFuzzer's coverage in the libraries the fuzz
# targets read with, so the libraries compile once for both. The sanitizers watch the tests of
# our own parsing and model code (ctest label "model"); the window and drawing tests run in the
# normal build only. Optimised lightly (-O1: ASan's advice, and it keeps the fuzz targets
# quick; the test programs' own sources -O0, cmake/Vellicor.cmake); line tables only, a
# sanitizer's report names files and lines all the same. The fuzz
# targets take the normal build's demo data folder.
# Then every source that stands after another in a unity batch of build/ is compiled on its own
# (scripts/compile-alone.py, by clang's syntax check, with the commands of build-alone/: build/'s
# options configured without batches, never built): a source that forgot an include and builds
# only thanks to the sources before it in its batch fails CI.
# Both compile at the lowest priority while the normal tests run: they wait on windows and
# timers much of the time and leave the processors idle. They run in a session of their own (so a
# run that stops early ends it whole), and the scheduler shares the processors between sessions
# before it looks at priorities within one: the session itself is given the lowest priority.
# The sanitizer build's status goes to build/check-build.status; the session's own status is
# the check of the sources'.
check_log=build/check-build.log
check_status=build/check-build.status
alone_log=build/compile-alone.log
rm -f "$check_status"
check_build="echo 19 >/proc/self/autogroup 2>/dev/null || true
    { CC=clang CXX=clang++ cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVLCR_SANITIZE=ON -DVLCR_FUZZ=ON -DVLCR_BENCH=OFF \
    -DCMAKE_C_FLAGS_DEBUG='-O1 -g1' -DCMAKE_CXX_FLAGS_DEBUG='-O1 -g1' -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld \
    -DVLCR_FUZZ_SECONDS=${VLCR_FUZZ_SECONDS:-30} -DVLCR_FUZZ_DEMO_DATA='$root/build/demo-data' \
    && cmake --build build-check -j $jobs --target model_tests fuzzers; } >$check_log 2>&1
    echo \$? > $check_status
    cmake -S . -B build-alone $(printf '%q ' "${build_options[@]}") -DCMAKE_UNITY_BUILD=OFF \
        >$alone_log 2>&1 && scripts/compile-alone.py build build-alone $jobs >>$alone_log 2>&1"
setsid nice -n 19 bash -c "$check_build" &
check_pid=$!
# A run that stops early takes that build with it.
trap 'kill -- -"$check_pid" 2>/dev/null || true' EXIT

stage "tests"
# Each test takes one of two kinds of slot (RESOURCE_GROUPS, cmake/Vellicor.cmake): a "cpu" slot,
# or, for the end-to-end runs of the program, an "e2e" slot. Those runs wait on windows and timers
# much of the time, each on a display of its own: one uses some 25-40 % of a processor (its
# program, its X server and window manager, xdotool: 32 s of processor time in a 64 s run, 40 s
# in a 166 s run on a loaded machine), so VLCR_E2E_SLOTS of them (3 unless set) run in about one
# processor's place beside the other tests. Four of them beside a test on each processor slowed
# every run two-fold, and the waits of three scripts ran out.
# The other tests mostly wait as well (toolkit starts, windows shown, handlers and timers): 630
# of 666 use less than half a processor, all of them together 598 s of processor time in 1,956 s
# (31 %, measured three at a time). With one cpu slot per processor but one, that slot was the
# longest lane on two cores: in a cold CI run the tests took 1,048 s, 1,039 s of them in the cpu
# slot against 2,361 s in the three e2e slots; a run of ctest alone kept the two cores 58 % busy
# (1,552 s of processor time in 1,342 s). The same work on two cores takes at least 776 s, and
# the e2e slots' 2,361 s take about 790 s: VLCR_CPU_SLOTS of them (one per processor unless set:
# two on two cores) bring the cpu slots' lane under the e2e slots' one. Three on two cores, in a
# run beside other work on the same cores, made the processors no busier and the e2e runs slower,
# and the waits of several of them ran out.
e2e_slots=${VLCR_E2E_SLOTS:-3}
cpu_slots=${VLCR_CPU_SLOTS:-$jobs}
cat > "$root/build/test-slots.json" <<SLOTS
{"version": {"major": 1, "minor": 0},
 "local": [{"cpu": [{"id": "0", "slots": $cpu_slots}], "e2e": [{"id": "0", "slots": $e2e_slots}]}]}
SLOTS
# The failed tests run once more, one at a time, and only a second failure counts; every test
# that passed only the second time is named on the line "flaky: ...", which should stay empty
# (a model test program by the cases that failed in it, scripts/failed-cases.sh).
failed_tests() { cut -d: -f2- build/Testing/Temporary/LastTestsFailed.log | sort || true; }
if "${xvfb[@]}" ctest --test-dir build --output-on-failure --schedule-random \
        -j $((cpu_slots + e2e_slots)) --resource-spec-file "$root/build/test-slots.json" -LE fuzz; then
    echo "flaky: none"
else
    first=$(failed_tests)
    # A run that failed without a failed test (ctest could not start them) is no first pass.
    [ -n "$first" ] || { echo "ctest failed before naming a failed test"; exit 1; }
    # (Test names may hold spaces: "...Case/OpenGL  # GetParam() = OpenGL".)
    declare -A cases_of
    while IFS= read -r test; do
        [ -z "$test" ] || cases_of[$test]=$(scripts/failed-cases.sh \
            build/Testing/Temporary/LastTest.log "$test" | paste -sd' ')
    done <<< "$first"
    stage "the failed tests once more, one at a time"
    second=""
    "${xvfb[@]}" ctest --test-dir build --output-on-failure --rerun-failed || second=$(failed_tests)
    flaky=""
    while IFS= read -r test; do
        [ -z "$test" ] || flaky="${flaky:+$flaky }${cases_of[$test]}"
    done < <(comm -23 <(echo "$first") <(echo "$second"))
    echo "flaky: ${flaky:-none}"
    [ -z "$second" ] || exit 1
fi

stage "the run command's smoke run, bare and under openbox"
# The README's first command as a new user runs it (scripts/run.sh: its build finds everything
# up to date), the sample kitchen opened, painted and left through File > Exit; each run on a
# display of its own, of the end-to-end tests' size.
smoke_display=(scripts/with-display.sh -s "-screen 0 1600x1000x24")
"${smoke_display[@]}" scripts/run.sh --smoke
VLCR_E2E_WM=openbox "${smoke_display[@]}" scripts/run.sh --smoke

stage "the sanitizer and fuzz build"
while [ ! -s "$check_status" ] && kill -0 "$check_pid" 2>/dev/null; do sleep 2; done
if [ "$(cat "$check_status" 2>/dev/null)" != 0 ]; then
    cat "$check_log"
    echo "the sanitizer and fuzz build failed"
    exit 1
fi
tail -n 3 "$check_log"

stage "sanitizers and fuzzing"
# The sanitizer tests (the sanitizers' options are each test's environment) and every fuzz
# target, 30 s each by default (VLCR_FUZZ_SECONDS sets another time), in one ctest run: the fuzz
# runs start first, and the sanitizer tests take the processor the last odd run leaves free. The
# fifteen fuzz runs take some four minutes on two cores.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"${xvfb[@]}" ctest --test-dir build-check --output-on-failure -j "$jobs" -L "^(model|fuzz)$"
stage "every source compiled on its own"
if ! wait "$check_pid"; then
    cat "$alone_log"
    echo "a source compiles only in its unity batch (or the check could not run)"
    exit 1
fi
tail -n 1 "$alone_log"
stage "all tests passed"
