# One helper registers a test binary: lumisk_add_test(NAME name SOURCES ... LIBS ... [QT])
# GoogleTest binaries have their cases discovered before the tests run (not during the
# build, so no display or sanitizer surprises at build time). QT marks QTest binaries,
# which run under the offscreen platform as one test each.
include(GoogleTest)
find_package(GTest REQUIRED)

function(lumisk_add_test)
    cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE
        LUMISK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        LUMISK_TOOL_PATH="$<TARGET_FILE_DIR:${T_NAME}>/lumisk-tool")
    set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8" "LANGUAGE=" "LANG=C.UTF-8")
    if(T_QT)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}")
    else()
        target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
        gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${env}")
    endif()
endfunction()
