# Release packaging. The version is the project's (project() in the top
# CMakeLists.txt): the game prints it for --version, the packages carry it in
# their names, and build/version.txt holds it for builds that need it outside
# CMake. `cpack` in a build folder makes the Debian package; scripts/package.sh
# makes every download.
file(WRITE ${CMAKE_BINARY_DIR}/version.txt "${PROJECT_VERSION}\n")

include(${CMAKE_CURRENT_LIST_DIR}/install.cmake)
if(CMAKE_CROSSCOMPILING OR NOT TARGET tirva)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tirva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "tirva maintainers <maintainers@users.noreply.c-seed-3663641b.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small adventure game with two characters")
# Lines of the long description, each at most 79 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "You pick the hero or the friend, walk a scrolling map of cells with the"
  "arrow keys, collect items into the inventory and use them on the cells"
  "around you until the story ends."
  ""
  "A game is a folder with a plain-text level file and the pictures it names;"
  "the package holds a demo game about a lighthouse on a lake. For level"
  "authors the program also has a level checker (--check) and a headless"
  "driver that plays a game from a script and writes screenshots.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps works out the libraries; the font is found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

include(CPack)

# The package test skips itself (status 77) in the sanitizer build.
if(TEST e2e.package_deb)
  set_tests_properties(e2e.package_deb PROPERTIES SKIP_RETURN_CODE 77)
endif()
