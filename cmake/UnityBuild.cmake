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
function(vlcr_unity_finish)
    if(NOT CMAKE_UNITY_BUILD)
        return()
    endif()
    vlcr_collect_targets(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(kind ${target} TYPE)
        if(NOT kind MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(folder ${target} SOURCE_DIR)
        set(batched 0)
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\.(cpp|cxx|cc)$")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE OUTPUT_VARIABLE path)
            get_source_file_property(alone ${path} TARGET_DIRECTORY ${target}
                                     SKIP_UNITY_BUILD_INCLUSION)
            if(NOT alone)
                math(EXPR batched "${batched} + 1")
            endif()
        endforeach()
        if(batched LESS 2)
            set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
        else()
            # In a batch every source is an included file, and GCC then warns about each test
            # fixture of an anonymous namespace (file-local by intent) that a test derives from.
            target_compile_options(${target} PRIVATE
                                   $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
        endif()
    endforeach()
endfunction()
