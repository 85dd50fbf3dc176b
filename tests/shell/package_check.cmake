# Makes the Debian package of the build with cpack, then checks its control fields (the
# library dependencies come from dpkg-shlibdeps), unpacks it into an empty root as dpkg
# would install it, and runs the unpacked game: it must find the bundle the package put
# beside it.
#   cmake -DBUILD_DIR=... -DWORK=... -P package_check.cmake
include(${CMAKE_CURRENT_LIST_DIR}/installed_game.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake"
    -B "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs "${WORK}/lumisk_*.deb")
list(LENGTH debs found)
if(NOT status EQUAL 0 OR NOT found EQUAL 1)
    message(FATAL_ERROR "cpack -G DEB: status ${status}, packages: ${debs}\n${out}")
endif()

execute_process(COMMAND dpkg-deb --field ${debs} Package Architecture Section Depends
    RESULT_VARIABLE status OUTPUT_VARIABLE fields ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --field: ${status} ${errors}")
endif()
foreach(expected "Package: lumisk" "Section: games" "Depends:[^\n]*libqt6widgets6"
        "Depends:[^\n]*libqt6multimedia6" "Depends:[^\n]*libplist" "Depends:[^\n]*libc6")
    if(NOT fields MATCHES "${expected}")
        message(FATAL_ERROR "the package's control fields lack '${expected}':\n${fields}")
    endif()
endforeach()

set(root "${WORK}/root")
execute_process(COMMAND dpkg-deb --extract ${debs} "${root}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --extract: ${status}")
endif()
lumisk_expect_files("${root}" "the package"
    usr/bin/lumisk
    usr/share/lumisk/collections.plist
    usr/share/lumisk/en.lproj/Localizable.plist
    usr/share/applications/lumisk.desktop
    usr/share/metainfo/org.lumisk.lumisk.metainfo.xml
    usr/share/icons/hicolor/256x256/apps/lumisk.png
    usr/share/icons/hicolor/scalable/apps/lumisk.svg)

lumisk_expect_bundle("${root}/usr" "${WORK}/documents")
file(REMOVE_RECURSE "${WORK}")
