# The game's command line with no display at all (no X, no Wayland, no platform chosen):
# --help and --version print and succeed, a mistake prints the usage and fails with 2.
#   cmake -DLUMISK=path/to/lumisk -P command_line_check.cmake
set(no_display --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)

execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${no_display} "${LUMISK}" --help
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "--problem <COLLECTION:N>" OR
        NOT out MATCHES "--documents <DIRECTORY>" OR NOT out MATCHES "--version")
    message(FATAL_ERROR "lumisk --help: status ${status}\n${out}\n${err}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${no_display} "${LUMISK}" --version
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^lumisk [0-9]+\\.[0-9]+")
    message(FATAL_ERROR "lumisk --version: status ${status}\n${out}\n${err}")
endif()

foreach(mistake "--no-such-option" "stray" "--problem")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${no_display} "${LUMISK}" ${mistake}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 2 OR NOT err MATCHES "Usage:")
        message(FATAL_ERROR "lumisk ${mistake}: status ${status}\n${out}\n${err}")
    endif()
endforeach()
