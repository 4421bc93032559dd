# zlib for the browser build, compiled from its C sources by the same emcc
# (the native builds link the system's). The sources come from Debian:
# scripts/build-web.sh installs binutils-source, which carries zlib, and
# unpacks its zlib/ folder into the build folder (TIRVA_ZLIB_SOURCE_DIR).
# Only compression and the checksums are compiled: the game writes PNG
# files and reads none.
set(TIRVA_ZLIB_SOURCE_DIR "" CACHE PATH "the folder holding zlib's sources (zlib.h, deflate.c, ...)")
if(NOT EXISTS "${TIRVA_ZLIB_SOURCE_DIR}/zlib.h" OR NOT EXISTS "${TIRVA_ZLIB_SOURCE_DIR}/deflate.c")
  message(FATAL_ERROR "TIRVA_ZLIB_SOURCE_DIR='${TIRVA_ZLIB_SOURCE_DIR}' holds no zlib sources: "
    "scripts/build-web.sh unpacks them")
endif()
enable_language(C)
add_library(tirva_zlib STATIC
  ${TIRVA_ZLIB_SOURCE_DIR}/adler32.c ${TIRVA_ZLIB_SOURCE_DIR}/crc32.c
  ${TIRVA_ZLIB_SOURCE_DIR}/deflate.c ${TIRVA_ZLIB_SOURCE_DIR}/trees.c
  ${TIRVA_ZLIB_SOURCE_DIR}/zutil.c)
target_include_directories(tirva_zlib SYSTEM PUBLIC ${TIRVA_ZLIB_SOURCE_DIR})
# A screenshot in the browser is rare: small code over speed, and zlib's own
# code is not ours to warn about.
target_compile_options(tirva_zlib PRIVATE -Oz -w)
# No gzip headers: the game writes zlib streams only (PNG image data).
target_compile_definitions(tirva_zlib PRIVATE NO_GZIP)
add_library(ZLIB::ZLIB ALIAS tirva_zlib)
