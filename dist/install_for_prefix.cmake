# Run by `cmake --install` (and so by `cpack`): writes the manual pages and the systemd units for
# the prefix installed to. They name installed paths, and the prefix is known only now: one given
# to `cmake --install --prefix ~/.local` must not leave the paths of the one configured in them.
#
# Set by the install rule that includes this file:
#   QUORVEL_TEMPLATES  the folder of the templates (NAME.in for each file written)
#   QUORVEL_WORK       a folder of the build to write the files into before they are installed
#   QUORVEL_GAME_PROGRAM  the game's program, if this component has it
#   QUORVEL_PAGES      manual pages, NAME.SECTION
#   QUORVEL_UNITS      systemd units
#   QUORVEL_BINDIR, QUORVEL_DATADIR, QUORVEL_MANDIR, QUORVEL_STRIP, PROJECT_VERSION  as configured

# The names the templates use, as GNUInstallDirs would give them for this prefix.
foreach(kind BINDIR DATADIR MANDIR)
  if(IS_ABSOLUTE "${QUORVEL_${kind}}")
    set(CMAKE_INSTALL_FULL_${kind} "${QUORVEL_${kind}}")
  else()
    set(CMAKE_INSTALL_FULL_${kind} "${CMAKE_INSTALL_PREFIX}/${QUORVEL_${kind}}")
  endif()
endforeach()

# systemd reads units from the system's folders and from /usr/local's, never from a prefix of a
# player's own: there a unit would only mislead. The pages of the service name where the units are.
set(UNIT_NOTE ".\\\" The units are installed.")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(UNIT_DIR /lib/systemd/system)
elseif(CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
  set(UNIT_DIR /usr/local/lib/systemd/system)
else()
  set(UNIT_DIR /etc/systemd/system)
  set(UNIT_NOTE ".PP\nNot installed with this copy: systemd reads no units under ${CMAKE_INSTALL_PREFIX}.")
  if(QUORVEL_UNITS)
    message(STATUS "Not installing ${QUORVEL_UNITS}: systemd reads no units under ${CMAKE_INSTALL_PREFIX}")
  endif()
  set(QUORVEL_UNITS "")
endif()

# The game: in PREFIX/games for the system's prefixes, where Debian keeps games (on everyone's
# PATH); in PREFIX/bin for a prefix of one's own.
if(QUORVEL_GAME_PROGRAM)
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
    set(games_dir "${CMAKE_INSTALL_PREFIX}/games")
  else()
    set(games_dir "${CMAKE_INSTALL_FULL_BINDIR}")
  endif()
  file(INSTALL "${QUORVEL_GAME_PROGRAM}" DESTINATION "${games_dir}" TYPE EXECUTABLE)
  # As install(TARGETS) does for `cmake --install --strip` and for the packages.
  if(CMAKE_INSTALL_DO_STRIP)
    get_filename_component(name "${QUORVEL_GAME_PROGRAM}" NAME)
    execute_process(COMMAND "${QUORVEL_STRIP}" "$ENV{DESTDIR}${games_dir}/${name}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()

file(MAKE_DIRECTORY "${QUORVEL_WORK}")
foreach(page IN LISTS QUORVEL_PAGES)
  string(REGEX REPLACE ".*\\." "" section "${page}")
  configure_file("${QUORVEL_TEMPLATES}/${page}.in" "${QUORVEL_WORK}/${page}" @ONLY)
  # Compressed as Debian wants them; man reads them so everywhere. -n keeps the bytes the same
  # from one install to the next.
  execute_process(COMMAND gzip -9nf "${QUORVEL_WORK}/${page}" COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL "${QUORVEL_WORK}/${page}.gz" DESTINATION "${CMAKE_INSTALL_FULL_MANDIR}/man${section}")
endforeach()

foreach(unit IN LISTS QUORVEL_UNITS)
  configure_file("${QUORVEL_TEMPLATES}/${unit}.in" "${QUORVEL_WORK}/${unit}" @ONLY)
  file(INSTALL "${QUORVEL_WORK}/${unit}" DESTINATION "${UNIT_DIR}")
endforeach()
