# Installation and the Debian package: the executable in games/, its data in
# share/games/vorpexbox (found from the executable's prefix at run time), the desktop entry,
# the icons and the man page. Files the game writes while run from the source tree stay out.
set(VORPEX_GAMES_DIR games)

install(TARGETS vorpexbox RUNTIME DESTINATION ${VORPEX_GAMES_DIR})
# The entry names the executable by its full path, and the prefix is only known for sure at
# install time ("cmake --install --prefix", or /usr inside the package).
install(CODE "
  set(VORPEX_INSTALLED_EXECUTABLE \"\${CMAKE_INSTALL_PREFIX}/${VORPEX_GAMES_DIR}/vorpexbox\")
  configure_file(\"${CMAKE_SOURCE_DIR}/dist/vorpexbox.desktop.in\" \"${CMAKE_BINARY_DIR}/vorpexbox.desktop\" @ONLY)")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/game/ DESTINATION share/games/vorpexbox
        PATTERN "log.txt" EXCLUDE PATTERN "slowlog.txt" EXCLUDE PATTERN "scores.hs" EXCLUDE
        PATTERN "screenshot*.png" EXCLUDE PATTERN "*.vxr" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/vorpexbox.desktop DESTINATION share/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dist/icons/ DESTINATION share/icons)
install(FILES ${CMAKE_SOURCE_DIR}/dist/vorpexbox.6 DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorpexbox)
set(CPACK_PACKAGE_VENDOR "Vorpex Box team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "third-person action game: pile up your foes to climb out of a giant box")
set(CPACK_PACKAGE_DESCRIPTION "Fight waves of enemies inside a giant box, knock them apart into loose boxes,\nand pile those boxes high enough to climb out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vorpex Box team <vorpexbox@localhost>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Mesa's drivers are loaded at run time, so no library link names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
