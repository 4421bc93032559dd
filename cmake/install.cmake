# What `cmake --install` lays out, relative to the prefix (/usr for the Debian
# package, /usr/local by default):
#   games/tirva                          the game
#   share/games/tirva/demo/images/...    the bundled demo game
#   share/applications/tirva.desktop     a desktop entry that starts the demo
#   share/icons/hicolor/NxN/apps/tirva.png   the program's icon at 32 to 256 px
#   share/man/man6/tirva.6.gz            the manual page, made from --help
#   share/doc/tirva/                     copyright and changelog
# The game finds the demo from its own folder as ../share/games/tirva/demo
# (src/app/game_folder.cpp), so the two folder names below go together.
# Builds for another host (the browser, Windows) package themselves.
if(CMAKE_CROSSCOMPILING OR NOT TARGET tirva)
  return()
endif()

set(TIRVA_INSTALL_GAMEDIR games)
set(TIRVA_INSTALL_DEMODIR share/games/tirva/demo)
set(TIRVA_INSTALL_DOCDIR share/doc/tirva)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS tirva RUNTIME DESTINATION ${TIRVA_INSTALL_GAMEDIR})
# A stripping install (cpack's, `cmake --install --strip`) also drops the
# compiler's notes, as Debian's own packaging does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TIRVA_INSTALL_GAMEDIR}/tirva\" COMMAND_ERROR_IS_FATAL ANY)
  endif()
")
# The demo's game folder as the build makes it (demo/CMakeLists.txt).
install(DIRECTORY ${CMAKE_BINARY_DIR}/game/ DESTINATION ${TIRVA_INSTALL_DEMODIR})

# The icon: the window's own drawing, written as PNG files by tirva_icons.
set(TIRVA_ICON_SIZES 32 64 128 256)
set(TIRVA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(TIRVA_ICON_FILES)
foreach(side ${TIRVA_ICON_SIZES})
  list(APPEND TIRVA_ICON_FILES ${TIRVA_ICON_DIR}/${side}x${side}/apps/tirva.png)
endforeach()
add_custom_command(OUTPUT ${TIRVA_ICON_FILES}
  COMMAND tirva_icons ${TIRVA_ICON_DIR} ${TIRVA_ICON_SIZES}
  DEPENDS tirva_icons
  COMMENT "Drawing the program's icon at ${TIRVA_ICON_SIZES} pixels"
  VERBATIM)
add_custom_target(icon_files ALL DEPENDS ${TIRVA_ICON_FILES})
install(DIRECTORY ${TIRVA_ICON_DIR}/ DESTINATION share/icons/hicolor)

# The manual page: help2man runs the game's --help and --version and adds the
# sections of packaging/tirva.h2m, so the options listed never fall behind.
find_program(TIRVA_HELP2MAN help2man)
set(TIRVA_MAN_DIR ${CMAKE_BINARY_DIR}/man)
# help2man takes the synopsis from a first line "Usage: ..." and further lines
# "  or:  ..."; the game writes "usage:" and indents the other forms, so
# help2man runs it through this wrapper.
file(GENERATE OUTPUT ${TIRVA_MAN_DIR}/help/tirva
  CONTENT "#!/bin/sh\n\"$<TARGET_FILE:tirva>\" \"$@\" | sed -e '1s/^usage:/Usage:/' -e 's/^ \\{1,\\}\\(tirva \\)/  or:  \\1/'\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(TIRVA_HELP2MAN)
  # The LEVELS section names the level keywords in Cyrillic: help2man keeps
  # UTF-8 only in a UTF-8 locale, and the coding tag on the page's first line
  # tells man's preconv what it reads, whatever the reader's locale.
  set(TIRVA_MAN_COMMAND ${TIRVA_HELP2MAN} --section=6 --no-info --locale=C.UTF-8
    --include=${CMAKE_SOURCE_DIR}/packaging/tirva.h2m
    --output=${TIRVA_MAN_DIR}/tirva.6 ./tirva
    COMMAND sed -i "1i .\\\\\" -*- coding: UTF-8 -*-" ${TIRVA_MAN_DIR}/tirva.6)
else()
  set(TIRVA_MAN_COMMAND ${CMAKE_COMMAND} -E echo
    "help2man is missing: install the Debian package help2man (scripts/install-deps.sh does)"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
add_custom_command(OUTPUT ${TIRVA_MAN_DIR}/tirva.6 ${TIRVA_MAN_DIR}/tirva.6.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TIRVA_MAN_DIR}
  COMMAND ${TIRVA_MAN_COMMAND}
  COMMAND gzip -9nkf ${TIRVA_MAN_DIR}/tirva.6
  DEPENDS tirva ${CMAKE_SOURCE_DIR}/packaging/tirva.h2m
  # help2man runs the program through the shell: named from its own folder,
  # a build folder whose path has a space in it still works.
  WORKING_DIRECTORY ${TIRVA_MAN_DIR}/help
  COMMENT "Writing the manual page"
  VERBATIM)

# Debian wants the changelog compressed, without a time stamp in the gzip header.
add_custom_command(OUTPUT ${TIRVA_MAN_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TIRVA_MAN_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${TIRVA_MAN_DIR}/changelog
  COMMAND gzip -9nf ${TIRVA_MAN_DIR}/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${TIRVA_MAN_DIR}/tirva.6.gz ${TIRVA_MAN_DIR}/changelog.gz)
install(FILES ${TIRVA_MAN_DIR}/tirva.6.gz DESTINATION share/man/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${TIRVA_MAN_DIR}/changelog.gz
  DESTINATION ${TIRVA_INSTALL_DOCDIR})

# The desktop entry names the installed game and demo by their full paths,
# which are known only at install time (cpack installs under /usr, a plain
# `cmake --install` under the prefix it is given): install_desktop_entry.cmake
# writes it then.
install(CODE "
  set(TIRVA_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/packaging/tirva.desktop.in\")
  set(TIRVA_INSTALL_GAMEDIR \"${TIRVA_INSTALL_GAMEDIR}\")
  set(TIRVA_INSTALL_DEMODIR \"${TIRVA_INSTALL_DEMODIR}\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_desktop_entry.cmake)

# lintian takes a level file for documentation; it is the demo's data.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
  DESTINATION share/lintian/overrides RENAME tirva)
