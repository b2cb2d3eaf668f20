# Installation following the freedesktop layout and Debian's place for games, and a Debian package of it.
#   games/ballgame                                 the program
#   share/man/man6/ballgame.6.gz                   its manual page, made from its own options table
#   share/doc/ballgame/copyright, changelog.gz     what a Debian package carries
#   share/ballgame/                                the designer data (found beside bin/)
#   share/applications/<id>.desktop                the desktop entry
#   share/icons/hicolor/NxN/apps/<id>.png          the icon, painted by the game itself
#   share/metainfo/<id>.metainfo.xml               AppStream metadata
include(GNUInstallDirs)

# Games go to games/ (on Debian's PATH): the package's section says it is one.
set(BALLGAME_INSTALL_BINDIR games CACHE STRING "where the program is installed, under the prefix")
install(TARGETS ballgame RUNTIME DESTINATION ${BALLGAME_INSTALL_BINDIR})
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

# The manual page, from the options table the program prints: it cannot drift from the options.
set(manpage ${PROJECT_BINARY_DIR}/packaging/ballgame.6.gz)
add_custom_command(
  OUTPUT ${manpage}
  COMMAND sh -c "\"$1\" --help | \"$2\" \"$3\" \"$4\" | gzip -9n > \"$5\"" make-manpage
          $<TARGET_FILE:ballgame> ${PROJECT_SOURCE_DIR}/packaging/make-manpage ${PROJECT_VERSION}
          ${PROJECT_DESCRIPTION} ${manpage}
  DEPENDS ballgame ${PROJECT_SOURCE_DIR}/packaging/make-manpage
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_target(manpage ALL DEPENDS ${manpage})
install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" compress ${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB in the build folder makes build/<preset>/ballgame_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ballgame)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A ball rises through a tall level of grid blocks under 2D physics, and the
player's one-finger drag turns the direction and strength of gravity. Passing
checkpoints lights smoke and then fire, in which the ball smashes the blocks it
touches; a death block ends the run. Levels grow from fixed beginner tracks to
sections drawn at random.
.
The package also plays headless for replays and run reports, lets a bot play,
draws level previews and edits section files for designers.")
set(CPACK_PACKAGE_CONTACT "Ballgame developers <dev@ballgame.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The linked libraries (Box2D, epoxy, ...) come from dpkg-shlibdeps; SDL2 and
# OpenAL (loaded when a window or a sound device opens), the font and Mesa's
# GL drivers are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.18), libopenal1, fonts-dejavu-core, libgl1 | libegl1")
include(CPack)
