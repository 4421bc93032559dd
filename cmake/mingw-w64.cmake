# Cross-compiling for 64-bit Windows with Debian's mingw-w64 GCC. The "posix"
# variant of the compiler is used: the "win32" one has no std::thread, which
# GoogleTest needs. Programs are linked statically so that the exe imports
# only system DLLs, and run under Wine when the build or the tests start them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TIRVA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TIRVA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIRVA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TIRVA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TIRVA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libstdc++-6.dll, libgcc_s or libwinpthread-1.dll beside the exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest and the build run Windows programs through Wine. The tests give Wine
# its own prefix (WINEPREFIX) under the build folder.
find_program(TIRVA_WINE wine)
if(TIRVA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TIRVA_WINE})
endif()

# -O2, as the native build's RelWithDebInfo: at -O3 this GCC warns falsely
# about overlapping copies inside std::string's operator+ (-Wrestrict).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of Release builds" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of Release builds" FORCE)
