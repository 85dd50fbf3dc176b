# Checks shared by the install and the package checks (include() it in a cmake -P script).

# Fails naming the first of `paths` (relative to `root`) that is not there; `where` says
# what should have put it there.
function(lumisk_expect_files root where)
    foreach(path ${ARGN})
        if(NOT EXISTS "${root}/${path}")
            message(FATAL_ERROR "not in ${where}: ${path}")
        endif()
    endforeach()
endfunction()

# Runs the game installed under `prefix` on an unknown problem: it reports that with the
# bundle it searched, which must be `prefix`/share/lumisk.
function(lumisk_expect_bundle prefix documents)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
        "${prefix}/bin/lumisk" --problem no-such-collection:0 --documents "${documents}"
        RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
    if(NOT errors MATCHES "no problem no-such-collection:0 in the bundle ${prefix}/share/lumisk")
        message(FATAL_ERROR "the game in ${prefix} did not find its bundle: ${errors}")
    endif()
endfunction()
