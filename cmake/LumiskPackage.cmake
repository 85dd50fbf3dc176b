# The Debian package of the game (cpack -G DEB, or the "package" workflow preset): what
# cmake --install puts in place, under /usr, with its library dependencies worked out by
# dpkg-shlibdeps from the installed programs.
set(CPACK_PACKAGE_NAME lumisk)
set(CPACK_PACKAGE_VENDOR "The Lumisk developers")
set(CPACK_PACKAGE_CONTACT "The Lumisk developers <lumisk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pencil-puzzle player for six logic genres")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumisk plays six genres of pencil puzzles: Tressil (one loop along the grid's edges), \
Morvane (walls and islands), Stovid (shaded cells in rooms), Lumisk (lights among blocks), \
Ennolt (shading repeated numbers) and Quibra (dividing the board into rectangles).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the screens are drawn with (Latin and Japanese) and the Wayland platform are
# found at run time, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-ipaexfont-gothic, qt6-wayland")
include(CPack)
