# Installs the build into a fresh prefix and checks that the program, its bundle, the
# desktop entry, the AppStream description and the icons land where a Linux desktop looks,
# that the desktop entry and the description pass their validators, that no build files
# went with the bundle, and that the installed program finds its bundle.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
include(${CMAKE_CURRENT_LIST_DIR}/installed_game.cmake)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

lumisk_expect_files("${PREFIX}" "the install"
    bin/lumisk
    share/lumisk/collections.plist
    share/lumisk/RootPreference.plist
    share/lumisk/en.lproj/Localizable.plist
    share/lumisk/ja.lproj/Localizable.plist
    share/lumisk/Default.png
    share/lumisk/documents/en/help.html
    share/lumisk/documents/ja/help.html
    share/lumisk/documents/pictures/lumisk-solved.png
    share/applications/lumisk.desktop
    share/metainfo/org.lumisk.lumisk.metainfo.xml
    share/icons/hicolor/48x48/apps/lumisk.png
    share/icons/hicolor/256x256/apps/lumisk.png
    share/icons/hicolor/scalable/apps/lumisk.svg)

file(GLOB_RECURSE stray "${PREFIX}/share/lumisk/*.cpp" "${PREFIX}/share/lumisk/*.sh"
    "${PREFIX}/share/lumisk/*CMakeLists.txt")
if(stray)
    message(FATAL_ERROR "build files in the installed bundle: ${stray}")
endif()

file(READ "${PREFIX}/share/applications/lumisk.desktop" entry)
if(NOT entry MATCHES "Exec=lumisk" OR NOT entry MATCHES "Icon=lumisk")
    message(FATAL_ERROR "the desktop entry does not start lumisk with its icon")
endif()
file(READ "${PREFIX}/share/metainfo/org.lumisk.lumisk.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">lumisk.desktop</launchable>")
    message(FATAL_ERROR "the AppStream description does not launch lumisk.desktop")
endif()

# The validators the desktops' own tools run (desktop-file-utils, appstream).
foreach(check "desktop-file-validate;${PREFIX}/share/applications/lumisk.desktop"
        "appstreamcli;validate;--no-net;${PREFIX}/share/metainfo/org.lumisk.lumisk.metainfo.xml")
    list(GET check 0 program)
    find_program(validator_${program} ${program})
    set(validator "${validator_${program}}")
    if(NOT validator)
        message(FATAL_ERROR "${program} is missing (./dev installs it)")
    endif()
    list(REMOVE_AT check 0)
    execute_process(COMMAND "${validator}" ${check} RESULT_VARIABLE status
        OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${program} ${check}: ${status}\n${out}")
    endif()
endforeach()

lumisk_expect_bundle("${PREFIX}" "${PREFIX}/documents")
file(REMOVE_RECURSE "${PREFIX}")
