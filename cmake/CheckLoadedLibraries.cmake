# Checks which shared libraries a program loads when it starts (the loader's list, as ldd gives
# it): none of the ABSENT patterns may match one of them.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 "${PROGRAM}"
                OUTPUT_VARIABLE loaded RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT loaded MATCHES "libc\\.so")
    message(FATAL_ERROR "could not list the libraries of ${PROGRAM}:\n${loaded}")
endif()
foreach(pattern IN LISTS ABSENT)
    if(loaded MATCHES "${pattern}")
        message(SEND_ERROR "${PROGRAM} loads ${CMAKE_MATCH_0} at its start")
    endif()
endforeach()
message(STATUS "libraries of ${PROGRAM}:\n${loaded}")
