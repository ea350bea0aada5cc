# The two Debian packages, made by `cpack` from the build's own install rules (scripts/package.sh):
#   quorvel         the game, its data and its tools (the `game` component)
#   quorvel-scores  the online score service, its verifier and their units (`scores`)
# CPack rather than a debian/ folder: the packages hold exactly what `cmake --install` installs,
# from the build already made and tested, with no second build and no second list of files.

set(QUORVEL_MAINTAINER "Seed 59adddeb maintainers <maintainers@users.noreply.c-seed-59adddeb.example>"
    CACHE STRING "The packages' Maintainer")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QUORVEL_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game scores)
# The install runs with DESTDIR and the real prefix, so that install_for_prefix.cmake writes the
# paths of /usr into the pages and units, not those of CPack's staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The game itself goes to /usr/games (install_for_prefix.cmake), as Debian keeps its games.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies read from the programs by dpkg-shlibdeps, plus what the game opens only at run
# time (src/platform/late_library.h: SDL_mixer, and libcurl in either of its builds) and the
# fonts its fontconfig file maps its faces to (tools/databuilder/fonts.conf).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME quorvel)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "libsdl2-mixer-2.0-0, libcurl4 | libcurl3-gnutls, fonts-dejavu-core, fonts-yanone-kaffeesatz, fonts-lobster, fonts-comfortaa, fonts-oldstandard")
set(CPACK_COMPONENT_GAME_DESCRIPTION
    "crack the safe in six houses before the countdown runs out
A thief walks through the cut-away side view of a house at night, opens
doors, climbs stairs, rides lifts, picks up keys, money and bonuses, keeps
away from guards and laser beams, and cracks the safe before the countdown
runs out. Six houses, three lives, a local high-score table and an online
one. Played with the keyboard or a gamepad.

The package holds the game, its pictures, sounds and houses, and its tools:
quorvel-run (the game without a window, driven by a script, the built-in
player or a tape), quorvel-data and quorvel-levelc.")
set(CPACK_DEBIAN_SCORES_PACKAGE_NAME quorvel-scores)
set(CPACK_DEBIAN_SCORES_PACKAGE_SECTION net)
# The verifier replays tapes with the game's quorvel-run and data, of the very same build, in
# bubblewrap's sandbox.
set(CPACK_DEBIAN_SCORES_PACKAGE_DEPENDS "adduser, bubblewrap, quorvel (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_SCORES_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/debian/scores/postinst
    ${CMAKE_CURRENT_SOURCE_DIR}/debian/scores/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_SCORES_DESCRIPTION
    "online score table for the game Quorvel
quorvel-scores keeps the online high-score table of the game Quorvel over
HTTP, in SQLite or PostgreSQL; quorvel-scores-verifier replays the tape sent
with each score in a sandbox and marks the score verified or rejected.

Both come as systemd units, installed but not enabled: choose the address,
port and database, then enable them.")
# The programs are installed stripped, their debug info left out: CMake 3.25's -dbgsym packages
# list their files by the paths of CPack's staging folder, which dpkg cannot check.
set(CPACK_STRIP_FILES ON)

# What Debian wants beside every package: its copyright and its changelog.
configure_file(debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog
  VERBATIM)
add_custom_target(quorvel_package_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz)
foreach(component game scores)
  string(TOUPPER ${component} _upper)
  # Only in the packages: a plain `cmake --install` leaves them out.
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright
                ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${_upper}_PACKAGE_NAME}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
