# The snapshot tool's command line: asking for the usage prints it and ends with 0, an unknown
# option or a missing argument says what is wrong in one line, then the usage, on standard error,
# and ends with 2. None of them needs a display or writes a file, so each runs with no display
# in a folder of its own that must stay empty.
#   cmake -DSNAPSHOT=<table_snapshot> -DWORK=<folder> -P snapshot_command_line.cmake

# Each case: its name, the status it must end with, then its arguments, separated by '|'.
set(cases
    "help|0|--help"
    "short-help|0|-h"
    "unknown-option|2|--no-such-option"
    "unknown-option-after-folder|2|folder|--bogus"
    "check-screen-without-picture|2|--check-screen"
    "fits-without-top|2|--fits|seven of hearts"
    "geometry-with-extra-argument|2|--geometry|about|more"
    "screenshots-with-unknown-option|2|--screenshots|--bogus")

set(failed 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(POP_FRONT fields name expected)
    set(folder "${WORK}/${name}")
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                --unset=QT_QPA_PLATFORM --unset=XDG_RUNTIME_DIR ${SNAPSHOT} ${fields}
        WORKING_DIRECTORY "${folder}"
        RESULT_VARIABLE status
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    file(GLOB_RECURSE written LIST_DIRECTORIES true "${folder}/*")
    set(faults)
    if(NOT status STREQUAL expected)
        list(APPEND faults "ended with ${status}, not ${expected}")
    endif()
    if(written)
        list(APPEND faults "wrote ${written}")
    endif()
    if(expected EQUAL 0)
        if(NOT out MATCHES "^usage: table_snapshot")
            list(APPEND faults "printed no usage on standard output")
        endif()
        if(NOT err STREQUAL "")
            list(APPEND faults "wrote to standard error")
        endif()
    else()
        # One line that says what is wrong, then the usage.
        if(NOT err MATCHES "^table_snapshot: [^\n]+\nusage: table_snapshot")
            list(APPEND faults "did not say in one line what is wrong, then the usage")
        endif()
        if(NOT out STREQUAL "")
            list(APPEND faults "wrote to standard output")
        endif()
    endif()
    string(REPLACE ";" " " shown "${fields}")
    if(faults)
        string(REPLACE ";" "; " faults "${faults}")
        message("FAIL ${name} (table_snapshot ${shown}): ${faults}\n  stdout: ${out}\n  stderr: ${err}")
        set(failed 1)
    else()
        message("ok ${name} (table_snapshot ${shown}): ended with ${status}, wrote nothing")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failed)
    message(FATAL_ERROR "the snapshot tool's command line is not handled as it should be")
endif()
