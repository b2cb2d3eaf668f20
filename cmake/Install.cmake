# Installation following the freedesktop layout, and a Debian package of it.
#   bin/ballgame                                   the program
#   share/ballgame/                                the designer data (found beside bin/)
#   share/applications/<id>.desktop                the desktop entry
#   share/icons/hicolor/NxN/apps/<id>.png          the icon, painted by the game itself
#   share/metainfo/<id>.metainfo.xml               AppStream metadata
include(GNUInstallDirs)

install(TARGETS ballgame RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ballgame)

configure_file(${PROJECT_SOURCE_DIR}/packaging/ballgame.desktop.in
               ${PROJECT_BINARY_DIR}/packaging/${BALLGAME_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/ballgame.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${BALLGAME_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${BALLGAME_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${BALLGAME_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons come from the game's own look: the built program paints them.
file(GLOB_RECURSE look_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.json ${PROJECT_SOURCE_DIR}/assets/*.txt)
set(icon_stamp ${PROJECT_BINARY_DIR}/icons/painted.stamp)
add_custom_command(
  OUTPUT ${icon_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/icons/hicolor
  COMMAND ballgame --assets ${PROJECT_SOURCE_DIR}/assets --write-icons ${PROJECT_BINARY_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E touch ${icon_stamp}
  DEPENDS ballgame ${look_sources}
  COMMENT "Painting the desktop icons"
  VERBATIM)
add_custom_target(app_icons ALL DEPENDS ${icon_stamp})
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# cpack -G DEB in the build folder makes build/<preset>/ballgame_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ballgame)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "Ballgame developers <dev@ballgame.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The runtime libraries (SDL2, Box2D, OpenAL, epoxy, ...) come from dpkg-shlibdeps;
# the font and Mesa's GL drivers are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1 | libegl1")
include(CPack)
