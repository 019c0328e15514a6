# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# threads flavour, which std::thread and Qt need). TOOLS_WIN_PREFIX names the
# folder that holds the Windows builds of the libraries (zlib, libpng,
# GoogleTest, Qt, CLI11's headers); scripts/build-windows.sh passes it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOOLS_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOOLS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOOLS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TOOLS_MINGW_TRIPLE}-windres)

# Only the cross compiler's own folder and the prefix: /usr/include would
# bring Linux's C headers into a Windows build.
set(CMAKE_FIND_ROOT_PATH /usr/${TOOLS_MINGW_TRIPLE})
if(DEFINED TOOLS_WIN_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TOOLS_WIN_PREFIX})
elseif(DEFINED ENV{TOOLS_WIN_PREFIX})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{TOOLS_WIN_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

