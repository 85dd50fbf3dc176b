# The one place tests are registered, each with its labels:
#   unit        plain C++ GoogleTest cases that run in seconds (`ctest -L unit`)
#   screen      QTest binaries that drive real widgets under the offscreen platform
#   end-to-end  whole programs run from outside: lumisk, lumisk-tool, the install
#   slow        whatever takes long (searches over many boards, every screen size)
# lumisk_add_test(NAME name SOURCES ... LIBS ... [QT] [LABELS ...]) builds a test binary.
# GoogleTest binaries have their cases discovered before the tests run (not during the
# build, so no display or sanitizer surprises at build time); labelled unit unless LABELS
# says otherwise. QT marks QTest binaries, which run as one test each, labelled screen.
# lumisk_add_command_test(NAME name COMMAND ... [ENVIRONMENT VAR=value ...] [LABELS ...])
# registers a program or a cmake -P script as one test, labelled end-to-end by default.
# Every test runs under the offscreen platform in the C.UTF-8 locale; ENVIRONMENT entries
# replace those of the same variable.
include(GoogleTest)
find_package(GTest REQUIRED)

set(LUMISK_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8" "LANGUAGE="
    "LANG=C.UTF-8")

# The test environment with `extra` entries in place of the defaults they name.
function(lumisk_test_environment out)
    set(env ${LUMISK_TEST_ENVIRONMENT})
    foreach(entry ${ARGN})
        string(REGEX REPLACE "=.*" "" variable "${entry}")
        list(FILTER env EXCLUDE REGEX "^${variable}=")
        list(APPEND env "${entry}")
    endforeach()
    set(${out} "${env}" PARENT_SCOPE)
endfunction()

function(lumisk_add_test)
    cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${T_NAME} PRIVATE
        LUMISK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        LUMISK_TOOL_PATH="$<TARGET_FILE_DIR:${T_NAME}>/lumisk-tool")
    lumisk_test_environment(env)
    if(T_QT)
        if(NOT T_LABELS)
            set(T_LABELS screen)
        endif()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABELS}")
    else()
        if(NOT T_LABELS)
            set(T_LABELS unit)
        endif()
        target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
        # The discovered cases get their environment and labels from a script ctest runs
        # after the discovery's own: CMake 3.25's discovery flattens list-valued properties
        # into separate arguments, which loses every entry after the first.
        gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST TEST_LIST ${T_NAME}_TESTS)
        set(properties ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake)
        file(WRITE ${properties}
            "foreach(test IN LISTS ${T_NAME}_TESTS)\n"
            "    set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT \"${env}\"\n"
            "        LABELS \"${T_LABELS}\")\n"
            "endforeach()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties})
    endif()
endfunction()

function(lumisk_add_command_test)
    cmake_parse_arguments(T "" "NAME" "COMMAND;ENVIRONMENT;LABELS" ${ARGN})
    if(NOT T_LABELS)
        set(T_LABELS end-to-end)
    endif()
    lumisk_test_environment(env ${T_ENVIRONMENT})
    add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABELS}")
endfunction()
