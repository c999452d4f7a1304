# Shared build rules of the project's targets.

set(VLCR_WARNINGS -Wall -Wextra)

# A test program's own sources compile lightly optimised, whatever the build type: GCC's -Og,
# clang's -O0 (its -Og is -O1). The code under test keeps the build type's optimisation; the
# tests' cases (GoogleTest's assertions expand to much code) compile in less than half the time
# GCC's -O2 or clang's -O1 with the sanitizers takes them, with the same warnings.
set(VLCR_TEST_CODE_OPTIONS $<IF:$<CXX_COMPILER_ID:GNU>,-Og,-O0>)

# A shared library names every library it needs (the linker checks that nothing is left
# undefined). Not with clang's sanitizers: their run-time is linked into the program alone,
# which lends its symbols to the shared libraries it loads.
set(VLCR_NO_UNDEFINED -Wl,--no-undefined)
if(VLCR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set(VLCR_NO_UNDEFINED "")
    endif()
endif()

# The engine (Debian's libirrlicht-dev). irrXML is inside it.
find_path(IRRLICHT_INCLUDE_DIR irrlicht.h PATH_SUFFIXES irrlicht REQUIRED)
find_library(IRRLICHT_LIBRARY Irrlicht REQUIRED)
add_library(Irrlicht::Irrlicht SHARED IMPORTED GLOBAL)
set_target_properties(Irrlicht::Irrlicht PROPERTIES
    IMPORTED_LOCATION ${IRRLICHT_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${IRRLICHT_INCLUDE_DIR}
    INTERFACE_COMPILE_OPTIONS "-Wno-deprecated-copy;$<$<CXX_COMPILER_ID:GNU>:-Wno-class-memaccess>")

# A module: one static library per design folder.
function(vlcr_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${VLCR_WARNINGS})
endfunction()

# A shared library deliverable (Orvex, Pathlume and the test-only copy library): it exports its
# entry points (EXPORTS, C++ names) and nothing else, never a symbol of the static libraries
# linked into it, so no global of one deliverable's data services interposes another's.
function(vlcr_shared_deliverable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;EXPORTS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${VLCR_WARNINGS})
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}.exports.map")
    set(patterns "")
    foreach(symbol IN LISTS ARG_EXPORTS)
        string(APPEND patterns "${symbol}*; ")
    endforeach()
    # Written only when its text changes: a new configuration does not link the library again.
    file(CONFIGURE OUTPUT "${script}"
         CONTENT "{\n  global:\n    extern \"C++\" { ${patterns} };\n  local: *;\n};\n")
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL ${VLCR_NO_UNDEFINED}
                        "-Wl,--version-script=${script}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${script}")
    set_property(TARGET ${name} PROPERTY VLCR_EXPORTS "${ARG_EXPORTS}")
endfunction()

# CI runs ctest with a resource spec (scripts/test.sh) of two kinds of slot: "cpu", and "e2e" for
# the end-to-end runs of the program, which mostly wait on windows and timers and so run several
# in one processor's place, in slots of their own. Every other test takes a "cpu" slot.
# A ctest run without a resource file ignores both.
set(VLCR_CPU_SLOT RESOURCE_GROUPS cpu:1)
set(VLCR_E2E_SLOT RESOURCE_GROUPS e2e:1)

# A test that the shared library exports its entry points and nothing of the data services.
function(vlcr_exports_test target)
    cmake_parse_arguments(ARG "" "" "EXPECT" ${ARGN})
    add_test(NAME linking.${target}_exports
             COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:${target}> "-DEXPECT=${ARG_EXPECT}"
                     -P ${CMAKE_SOURCE_DIR}/cmake/CheckExports.cmake)
    set_tests_properties(linking.${target}_exports PROPERTIES ${VLCR_CPU_SLOT})
endfunction()

# A program deliverable: exports nothing.
function(vlcr_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${VLCR_WARNINGS})
endfunction()

# A test program of GoogleTest cases, each case one ctest test, run in shuffled order (in the
# sanitizer build, the whole program one ctest test).
# MODEL marks a program that exercises our own parsing and model code without a display: the
# sanitizer job builds and runs those alone (target `model_tests`, ctest label "model").
# With VLCR_WHOLE_MODEL_TESTS (CI's normal build) a MODEL program is one ctest test too, its cases
# shuffled in one process as under the sanitizers: starting a test program (it loads some ninety
# shared libraries) costs more than most of its cases, and those programs are over 900 cases.
# A failure's output names the failed cases ("[  FAILED  ] Suite.Case"), and so does CI's
# "flaky: ..." line.
# Its main checks after each case that the case gave the settings globals back
# (tests/main/SettingsCheckedMain.cpp); NO_SETTINGS marks a program whose code has none (the
# platform layer's).
option(VLCR_WHOLE_MODEL_TESTS "Run each MODEL test program as one ctest test" OFF)
function(vlcr_test name)
    cmake_parse_arguments(ARG "MODEL;NO_SETTINGS" "SERIAL" "SOURCES;LIBS" ${ARGN})
    if(ARG_MODEL)
        set(labels model)
        set_property(GLOBAL APPEND PROPERTY VLCR_MODEL_TESTS ${name})
    else()
        set(labels all)
        # Programs whose tests may open windows: tests/display runs each without a display.
        set_property(GLOBAL APPEND PROPERTY VLCR_WINDOW_TEST_PROGRAMS ${name})
    endif()
    if(ARG_NO_SETTINGS)
        set(main GTest::gtest_main)
    else()
        # One object for every program (tests/main): compiled in each it cost some sixty
        # compiles of GoogleTest's headers.
        list(APPEND ARG_SOURCES $<TARGET_OBJECTS:settings_checked_main>)
        set(main "")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${VLCR_WARNINGS} ${VLCR_TEST_CODE_OPTIONS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock ${main})
    # The checkout and the build folder are found at run time (BuildFolders.h), never compiled
    # in: a clone in another folder then finds every compile in the compiler cache.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/folders)
    # Under the sanitizers a program's cases run in one process, shuffled: starting an
    # instrumented process costs about a second, which one process per case paid 900 times.
    if(VLCR_SANITIZE OR (ARG_MODEL AND VLCR_WHOLE_MODEL_TESTS))
        if(ARG_SERIAL)
            set(serial TRUE)
        else()
            set(serial FALSE)
        endif()
        set(environment "VLCR_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
        # The sanitizers report leaks too (suppressed only for system libraries) and end the
        # program at their first report.
        if(VLCR_SANITIZE)
            set(suppressions ${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp)
            list(APPEND environment "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
                 "LSAN_OPTIONS=suppressions=${suppressions}:print_suppressions=0"
                 "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
        endif()
        add_test(NAME ${name} COMMAND ${name} --gtest_shuffle
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${name} PROPERTIES LABELS ${labels} RUN_SERIAL ${serial}
                             ${VLCR_CPU_SLOT}
                             ENVIRONMENT "${environment}"
                             ENVIRONMENT_MODIFICATION "VLCR_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
    # SERIAL names cases (a GoogleTest filter) that use something every test on the display
    # shares, such as the real pointer: ctest runs each of them with no other test beside it.
    elseif(ARG_SERIAL)
        vlcr_discover_tests(${name} "-${ARG_SERIAL}" "${labels}" FALSE)
        vlcr_discover_tests(${name} "${ARG_SERIAL}" "${labels}" TRUE)
    else()
        vlcr_discover_tests(${name} "*" "${labels}" FALSE)
    endif()
endfunction()

function(vlcr_discover_tests name filter labels serial)
    gtest_discover_tests(${name}
        TEST_PREFIX "${name}."
        TEST_FILTER "${filter}"
        EXTRA_ARGS --gtest_shuffle
        DISCOVERY_MODE PRE_TEST
        # One variable per property: discovery does not keep a list value whole.
        # The program's whole runs (tests/display, a one-process run) are the cleanup of the
        # fixture "<program>.cases": ctest starts them after the program's cases, which write the
        # same files under the build folder (pictures, PDFs) that they write.
        PROPERTIES LABELS ${labels}
                   FIXTURES_REQUIRED ${name}.cases
                   RUN_SERIAL ${serial}
                   ${VLCR_CPU_SLOT}
                   ENVIRONMENT "VLCR_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                   ENVIRONMENT_MODIFICATION "VLCR_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
endfunction()

# The programs marked MODEL, and the demo data folder they read, as one target.
function(vlcr_model_tests_target)
    get_property(programs GLOBAL PROPERTY VLCR_MODEL_TESTS)
    add_custom_target(model_tests DEPENDS ${programs} demo_data)
endfunction()
