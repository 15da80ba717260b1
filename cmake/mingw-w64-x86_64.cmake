# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the "-posix"
# compilers, whose threads are what std::thread and Qt expect).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
# scripts/build-windows builds Qt with a copy of this file kept beside that
# Qt, and the project through that Qt's qt-cmake, which loads the copy.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw_triplet}-windres)
set(CMAKE_AR ${_mingw_triplet}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${_mingw_triplet}-ranlib CACHE FILEPATH "Ranlib")

# Libraries, headers and packages come from the target's tree only (Qt's own
# toolchain file adds its prefix to this list); programs run during the build
# are the host's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
unset(_mingw_triplet)
