#!/usr/bin/env bash
# scripts/failed-cases.sh against a ctest log of hand-written sections: each row names the tests
# asked about and the lines expected.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/LastTest.log
cat > "$log" <<'LOG'
Start testing: Dec 15 15:16 UTC
----------------------------------------------------------
3/9 Testing: data_tests
3/9 Test: data_tests
Command: "/b/bin/data_tests" "--gtest_shuffle"
Output:
----------------------------------------------------------
[ RUN      ] XmlSave.AFailedSaveKeepsThePreviousFile
[  FAILED  ] XmlSave.AFailedSaveKeepsThePreviousFile (3 ms)
[ RUN      ] Drivers/Render.Pillar/OpenGL
[  FAILED  ] Drivers/Render.Pillar/OpenGL, where GetParam() = OpenGL (5 ms)
[==========] 3 tests from 2 test suites ran. (9 ms total)
[  PASSED  ] 1 test.
[  FAILED  ] 2 tests, listed below:
[  FAILED  ] XmlSave.AFailedSaveKeepsThePreviousFile
[  FAILED  ] Drivers/Render.Pillar/OpenGL, where GetParam() = OpenGL

 2 FAILED TESTS
<end of output>
Test Failed.
----------------------------------------------------------

4/9 Testing: units_tests
4/9 Test: units_tests
Output:
----------------------------------------------------------
[ RUN      ] Plan.Loads
Segmentation fault
<end of output>
Test Failed.
----------------------------------------------------------

5/9 Testing: scene_tests
5/9 Test: scene_tests
Output:
----------------------------------------------------------
[  FAILED  ] Tiles.Other (1 ms)
<end of output>
Test Failed.
----------------------------------------------------------

6/9 Testing: platform_tests.Registry.Reads
6/9 Test: platform_tests.Registry.Reads
Output:
----------------------------------------------------------
[  FAILED  ] Registry.Reads (1 ms)
<end of output>
Test Failed.
----------------------------------------------------------
LOG

failures=0
check() {
    local name=$1 expected=$2
    shift 2
    local actual
    actual=$("$script" "$log" "$@" | paste -sd' ')
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: $name: expected \"$expected\", got \"$actual\""
        failures=$((failures + 1))
    fi
}
check "a whole program names each failed case once, parameters left out" \
    "data_tests.Drivers/Render.Pillar/OpenGL data_tests.XmlSave.AFailedSaveKeepsThePreviousFile" \
    data_tests
check "a whole program that crashed before its summary names itself" "units_tests" units_tests
check "only the cases of that program's own section" "scene_tests.Tiles.Other" scene_tests
check "a test of one case names itself" "platform_tests.Registry.Reads" platform_tests.Registry.Reads
check "a test not in the log names itself" "e2e.project" e2e.project
check "several tests, each in turn" "scene_tests.Tiles.Other e2e.project" scene_tests e2e.project
[ "$failures" -eq 0 ] || exit 1
echo "all cases passed"
