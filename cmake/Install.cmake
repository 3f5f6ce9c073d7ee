# Installation and the Debian package: the executable in games/, its data in
# share/games/vorpexbox (found from the executable's prefix at run time), the desktop entry,
# the software-centre metainfo, the icons, the man page, and the copyright and changelog
# where Debian looks for them. Files the game writes while run from the source tree stay out.
# docs/packaging.md says how the package is checked.
set(VORPEX_GAMES_DIR games)
set(VORPEX_MAINTAINER "Vorpex Box maintainers <maintainers@users.noreply.c-seed-33d5b2e2.example>"
    CACHE STRING "Maintainer of the Debian package, with the project's address")
set(VORPEX_HOMEPAGE "https://vorpexbox.org" CACHE STRING "The game's web page")
set(VORPEX_SOURCE_URL "${VORPEX_HOMEPAGE}/source" CACHE STRING
    "Web address of the source tree; the software centre's screenshots are taken from it")
set(VORPEX_APPSTREAM_ID org.vorpexbox.vorpexbox)

# Text files that carry the version or the addresses, and the two that Debian wants gzipped
# (without a time stamp, so the package is the same from one build to the next).
set(VORPEX_DIST ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/copyright ${VORPEX_DIST}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.Debian.in ${VORPEX_DIST}/changelog.Debian @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/${VORPEX_APPSTREAM_ID}.metainfo.xml.in
               ${VORPEX_DIST}/${VORPEX_APPSTREAM_ID}.metainfo.xml @ONLY)
add_custom_command(OUTPUT ${VORPEX_DIST}/changelog.Debian.gz ${VORPEX_DIST}/vorpexbox.6.gz
                   COMMAND gzip -9n -c ${VORPEX_DIST}/changelog.Debian > ${VORPEX_DIST}/changelog.Debian.gz
                   COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/dist/vorpexbox.6 > ${VORPEX_DIST}/vorpexbox.6.gz
                   DEPENDS ${VORPEX_DIST}/changelog.Debian ${CMAKE_SOURCE_DIR}/dist/vorpexbox.6)
add_custom_target(vorpexbox_dist_files ALL DEPENDS ${VORPEX_DIST}/changelog.Debian.gz ${VORPEX_DIST}/vorpexbox.6.gz)
add_dependencies(vorpexbox vorpexbox_dist_files)
include(cmake/Translations.cmake)
# Installing and packaging need the game alone: ./play.sh builds just that, and building
# every test and benchmark first would cost a player many minutes for nothing.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

install(TARGETS vorpexbox RUNTIME DESTINATION ${VORPEX_GAMES_DIR})
# The entry names the executable by its full path, and the prefix is only known for sure at
# install time ("cmake --install --prefix", or /usr inside the package).
install(CODE "
  set(VORPEX_INSTALLED_EXECUTABLE \"\${CMAKE_INSTALL_PREFIX}/${VORPEX_GAMES_DIR}/vorpexbox\")
  configure_file(\"${VORPEX_DIST}/vorpexbox.desktop.in\" \"${CMAKE_BINARY_DIR}/vorpexbox.desktop\" @ONLY)")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/game/ DESTINATION share/games/vorpexbox
        PATTERN "log.txt" EXCLUDE PATTERN "slowlog.txt" EXCLUDE PATTERN "scores.hs" EXCLUDE
        PATTERN "screenshot*.png" EXCLUDE PATTERN "*.vxr" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/vorpexbox.desktop DESTINATION share/applications)
install(FILES ${VORPEX_DIST}/translated/${VORPEX_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dist/icons/ DESTINATION share/icons)
install(FILES ${VORPEX_DIST}/vorpexbox.6.gz DESTINATION share/man/man6)
install(FILES ${VORPEX_DIST}/copyright ${VORPEX_DIST}/changelog.Debian.gz DESTINATION share/doc/vorpexbox)
install(FILES ${CMAKE_SOURCE_DIR}/dist/lintian-overrides DESTINATION share/lintian/overrides RENAME vorpexbox)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorpexbox)
set(CPACK_PACKAGE_VENDOR "Vorpex Box team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "third-person action game: pile up your foes to climb out of a giant box")
set(CPACK_PACKAGE_DESCRIPTION "Fight waves of enemies inside a giant box, knock them apart into loose boxes,\nand pile those boxes high enough to climb out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The packaging is not part of a release of its own sources' tarball, so the package has a
# Debian revision, and its changelog is changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORPEX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VORPEX_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Mesa's drivers are loaded at run time, so no library link names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
