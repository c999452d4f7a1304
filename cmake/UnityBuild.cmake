# Unity builds. Configured with -DCMAKE_UNITY_BUILD=ON (as CI's builds are), each target compiles
# its sources in batches, one translation unit per batch, so the toolkit's, the engine's and the
# test framework's headers are read once a batch instead of once a source. A build configured
# without it compiles source by source, which suits editing a file and building again.

# Sixteen sources a batch: the largest libraries still make four or more batches for two cores,
# and a batch of dialogs stays within a few hundred megabytes of compiler memory.
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# vlcr_unity_alone(<target> <source>...): sources of <target> (paths from the source root) that
# keep a translation unit of their own in a unity build. Each defines a file-local name that
# another source of the same target defines too (file-local services, helpers, test fixtures),
# or includes X11's headers, whose macros (None, Success, Status, ...) break later sources, or
# calls what only a deliverable linking the library defines (its object must stay apart, or
# every test program linking the library would need that definition too).
function(vlcr_unity_alone target)
    set(paths "")
    foreach(source IN LISTS ARGN)
        list(APPEND paths ${PROJECT_SOURCE_DIR}/${source})
    endforeach()
    set_source_files_properties(${paths} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Called last, once every target exists (it walks them with tests/layering's
# vlcr_collect_targets): a target with fewer than two sources in a batch gains nothing from one
# and keeps its plain objects.
# The batch files are our own, not CMake's (whose batches include each source by its absolute
# path, so a clone in another folder finds nothing of its compiler cache): each batch in
# <build>/unity/<target>/ includes its sources by a path relative to itself, and the compiler
# cache, which makes the command line's paths relative to the checkout, sees the same text in
# every clone.
function(vlcr_unity_finish)
    if(NOT CMAKE_UNITY_BUILD)
        return()
    endif()
    vlcr_collect_targets(${CMAKE_SOURCE_DIR} targets)
    # First every target's batched sources, then the batches: a source two targets of a folder
    # share is batched in both or in neither (it becomes an included file for the whole folder).
    set(batching "")
    foreach(target IN LISTS targets)
        vlcr_unity_cpp_sources(${target} sources)
        set(batched "")
        foreach(path IN LISTS sources)
            get_source_file_property(alone ${path} TARGET_DIRECTORY ${target}
                                     SKIP_UNITY_BUILD_INCLUSION)
            # A source with flags of its own, or made while building, compiles by itself.
            foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
                             INCLUDE_DIRECTORIES GENERATED)
                get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
                if(value)
                    set(alone ON)
                endif()
            endforeach()
            if(NOT alone)
                list(APPEND batched ${path})
            endif()
        endforeach()
        list(LENGTH batched count)
        if(count GREATER 1)
            list(APPEND batching ${target})
            set(vlcr_unity_sources_${target} ${batched})
        endif()
    endforeach()
    foreach(target IN LISTS batching)
        vlcr_unity_batches(${target} ${vlcr_unity_sources_${target}})
    endforeach()
    # A target left unbatched must not share a source another target of its folder batches.
    foreach(target IN LISTS targets)
        if(target IN_LIST batching)
            continue()
        endif()
        vlcr_unity_cpp_sources(${target} sources)
        foreach(path IN LISTS sources)
            get_source_file_property(included ${path} TARGET_DIRECTORY ${target} HEADER_FILE_ONLY)
            if(included)
                message(FATAL_ERROR "${path}: batched for another target of its folder, but "
                        "${target} has too few sources to batch; list it in UnitySources.cmake")
            endif()
        endforeach()
    endforeach()
endfunction()

# The C++ sources of a target that compiles any (absolute paths; none for other targets), and
# CMake's own batching turned off for it.
function(vlcr_unity_cpp_sources target out)
    set(paths "")
    get_target_property(kind ${target} TYPE)
    if(kind MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
        get_target_property(sources ${target} SOURCES)
        get_target_property(folder ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\.(cpp|cxx|cc)$" AND NOT source MATCHES "^\\$<")
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE
                           OUTPUT_VARIABLE path)
                list(APPEND paths ${path})
            endif()
        endforeach()
    endif()
    set(${out} ${paths} PARENT_SCOPE)
endfunction()

# Writes <target>'s batches of CMAKE_UNITY_BUILD_BATCH_SIZE sources each, in the order of its
# sources; a batch file is rewritten only when its text changes, so a new configuration does
# not compile again what it did not change.
function(vlcr_unity_batches target)
    set(folder ${CMAKE_BINARY_DIR}/unity/${target})
    set(batches "")
    set(text "")
    set(in_batch 0)
    set(number 0)
    set(sources ${ARGN})
    list(LENGTH sources count)
    set(index 0)
    foreach(path IN LISTS sources)
        cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${folder} OUTPUT_VARIABLE relative)
        string(APPEND text "#include \"${relative}\"\n")
        math(EXPR in_batch "${in_batch} + 1")
        math(EXPR index "${index} + 1")
        if(in_batch EQUAL CMAKE_UNITY_BUILD_BATCH_SIZE OR index EQUAL count)
            set(batch ${folder}/batch_${number}.cpp)
            set(text "// The sources of ${target} compiled as one (cmake/UnityBuild.cmake).\n${text}")
            set(previous "")
            if(EXISTS ${batch})
                file(READ ${batch} previous)
            endif()
            if(NOT previous STREQUAL text)
                file(WRITE ${batch} "${text}")
            endif()
            list(APPEND batches ${batch})
            set(text "")
            set(in_batch 0)
            math(EXPR number "${number} + 1")
        endif()
    endforeach()
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
                                PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
    # In a batch every source is an included file, and GCC then warns about each test fixture of
    # an anonymous namespace (file-local by intent) that a test derives from.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()
