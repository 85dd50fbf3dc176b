# lumisk_strict_warnings(target...): the plain C++ layers (core, storage, the genres' rules)
# also compile clean of shadowed names and of implicit conversions that may change a value,
# with every warning an error. GCC's -Wconversion leaves signedness alone in C++; clang's
# also reports it, so clang is told not to, and both compilers hold the same line.
function(lumisk_strict_warnings)
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE -Wshadow -Wconversion -Werror)
        if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            target_compile_options(${target} PRIVATE -Wno-sign-conversion)
        endif()
    endforeach()
endfunction()
