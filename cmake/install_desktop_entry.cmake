# Run by `cmake --install` (install.cmake sets TIRVA_DESKTOP_TEMPLATE,
# TIRVA_INSTALL_GAMEDIR and TIRVA_INSTALL_DEMODIR first): writes the desktop
# entry with the full paths of the installed game and its demo.
set(TIRVA_GAME_PATH "${CMAKE_INSTALL_PREFIX}/${TIRVA_INSTALL_GAMEDIR}/tirva")
set(TIRVA_DEMO_PATH "${CMAKE_INSTALL_PREFIX}/${TIRVA_INSTALL_DEMODIR}")
# An Exec line splits at blanks and gives quotes, $ and ` meanings of their
# own; such a prefix would make an entry that starts nothing.
if(CMAKE_INSTALL_PREFIX MATCHES "[ \t\"'`$\\\\%]")
  message(FATAL_ERROR "the desktop entry cannot name a game under '${CMAKE_INSTALL_PREFIX}': "
    "choose an install prefix without blanks, quotes, $, %, ` or backslashes")
endif()
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/tirva.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${TIRVA_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
