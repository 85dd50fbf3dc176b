# lumisk-render's command line with no display at all: --help and --version print and
# succeed; an unknown option, a stray argument, --out without its file and a missing --out
# fail with 2 and a reason, before any board line is read or a picture written.
#   cmake -DRENDER=path/to/lumisk-render -DWORK=scratch/dir -P render_command_line_check.cmake
set(no_display --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${no_display} "${RENDER}" --help
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "--out <FILE.png>" OR
        NOT out MATCHES "--bundle <DIR>" OR NOT out MATCHES "--version")
    message(FATAL_ERROR "lumisk-render --help: status ${status}\n${out}\n${err}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${no_display} "${RENDER}" --version
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^lumisk-render [0-9]+\\.[0-9]+")
    message(FATAL_ERROR "lumisk-render --version: status ${status}\n${out}\n${err}")
endif()

set(picture "${WORK}/never.png")
foreach(mistake "--no-such-option" "stray" "--out" "--bundle;${WORK}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${no_display} "${RENDER}" ${mistake}
        INPUT_FILE "${CMAKE_CURRENT_LIST_FILE}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 2 OR NOT err MATCHES "^lumisk-tool render: ." OR NOT out STREQUAL "")
        message(FATAL_ERROR "lumisk-render ${mistake}: status ${status}\n${out}\n${err}")
    endif()
endforeach()
foreach(mistake "--out;${picture};stray" "--out;${picture};--no-such-option")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${no_display} "${RENDER}" ${mistake}
        INPUT_FILE "${CMAKE_CURRENT_LIST_FILE}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 2 OR EXISTS "${picture}")
        message(FATAL_ERROR "lumisk-render ${mistake}: status ${status}\n${out}\n${err}")
    endif()
endforeach()
