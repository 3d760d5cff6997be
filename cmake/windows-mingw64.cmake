# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, in its posix thread model (the one
# with std::thread and std::mutex). scripts/windows-qt builds Qt with it; a project build takes
# that Qt through TEMBREL_WINDOWS_QT, the folder the script prints last:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/windows-mingw64.cmake \
#         -DTEMBREL_WINDOWS_QT="$(scripts/windows-qt | tail -n 1)" ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(tembrel_mingw_target x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tembrel_mingw_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tembrel_mingw_target}-g++-posix)
set(CMAKE_RC_COMPILER ${tembrel_mingw_target}-windres)

# Headers, libraries and packages come from the MinGW tree and the Windows Qt, never from the
# host; programs (moc, rcc, uic, perl) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${tembrel_mingw_target})
if(NOT TEMBREL_WINDOWS_QT AND DEFINED ENV{TEMBREL_WINDOWS_QT})
    set(TEMBREL_WINDOWS_QT "$ENV{TEMBREL_WINDOWS_QT}")
endif()
if(TEMBREL_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH "${TEMBREL_WINDOWS_QT}")
    list(APPEND CMAKE_PREFIX_PATH "${TEMBREL_WINDOWS_QT}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's host tools are Debian's own Qt, of the same version as the source the Windows Qt is built from.
set(QT_HOST_PATH /usr CACHE PATH "Host Qt for moc, rcc and uic")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake
    CACHE PATH "CMake packages of the host Qt")
