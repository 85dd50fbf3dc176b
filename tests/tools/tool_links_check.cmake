# lumisk-tool runs without a GUI stack: ldd names no Qt library, and its render command, with
# no lumisk-render beside it, says so and stops with status 2 instead of drawing.
#   cmake -DTOOL=.../lumisk-tool -DWORK=... -P tool_links_check.cmake
execute_process(COMMAND ldd "${TOOL}" RESULT_VARIABLE status OUTPUT_VARIABLE libraries)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd ${TOOL} failed: ${status}")
endif()
if(libraries MATCHES "libQt|libGL|libX11|libwayland")
    message(FATAL_ERROR "lumisk-tool links a GUI library:\n${libraries}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${TOOL}" DESTINATION "${WORK}")
get_filename_component(name "${TOOL}" NAME)
execute_process(COMMAND "${WORK}/${name}" render --out "${WORK}/out.png"
    INPUT_FILE /dev/null RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT status EQUAL 2 OR NOT errors MATCHES "lumisk-render is not beside lumisk-tool")
    message(FATAL_ERROR "render without lumisk-render: status ${status}, ${errors}")
endif()
if(EXISTS "${WORK}/out.png")
    message(FATAL_ERROR "render without lumisk-render wrote a picture")
endif()
file(REMOVE_RECURSE "${WORK}")
