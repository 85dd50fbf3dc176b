# The whole game started on a hostile documents directory: FIFOs named like the status and
# preference files, the last-played file a link to /dev/zero, the resume file a link out of
# the directory, a temporary file left by an interrupted save. The game must start, open a
# problem and quit in order on SIGTERM; the FIFOs it met are moved aside, the leftover is
# removed, and the file behind the link is not touched. Then again with a file-size limit
# of 0, where every save fails: SIGXFSZ must not kill it.
#   cmake -DLUMISK=path/to/lumisk -DWORK=scratch/dir -P hostile_start_check.cmake
set(documents "${WORK}/documents")
set(outside "${WORK}/outside.plist")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${documents}")
file(WRITE "${outside}" "<plist version=\"1.0\"><array/></plist>\n")
file(WRITE "${documents}/.ResumeData.a1B2c3" "half a save")
foreach(name ennolt-intro.save preference.plist)
    execute_process(COMMAND mkfifo "${documents}/${name}" RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "mkfifo ${name} failed")
    endif()
endforeach()
file(CREATE_LINK /dev/zero "${documents}/LastPlayData" SYMBOLIC)
file(CREATE_LINK "${outside}" "${documents}/ResumeData" SYMBOLIC)

# Runs the game on `directory` for five seconds, then sends SIGTERM; `prefix` goes before
# it in a shell command line.
function(run_game directory prefix)
    execute_process(
        COMMAND timeout --preserve-status -k 10 -s TERM 5
            sh -c "${prefix} exec \"$0\" --documents \"$1\" --problem ennolt-intro:0"
            "${LUMISK}" "${directory}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lumisk on ${directory} (${prefix}): status ${status}\n${out}\n${err}")
    endif()
endfunction()

run_game("${documents}" "")
foreach(name ennolt-intro.save preference.plist)
    execute_process(COMMAND test -p "${documents}/${name}.corrupt" RESULT_VARIABLE fifo)
    if(NOT fifo EQUAL 0)
        message(FATAL_ERROR "${name} was not moved aside as a FIFO")
    endif()
endforeach()
if(EXISTS "${documents}/.ResumeData.a1B2c3")
    message(FATAL_ERROR "the leftover temporary file was not removed")
endif()
if(IS_SYMLINK "${documents}/ResumeData" OR NOT EXISTS "${documents}/ResumeData")
    message(FATAL_ERROR "quitting did not save the game in a file of its own")
endif()
file(READ "${outside}" behind)
if(NOT behind STREQUAL "<plist version=\"1.0\"><array/></plist>\n")
    message(FATAL_ERROR "the file behind the link was changed:\n${behind}")
endif()

file(MAKE_DIRECTORY "${WORK}/limited")
run_game("${WORK}/limited" "ulimit -f 0;")
