# A Windows build made on Linux runs its tests, and every other program of its
# own that the build runs, under Wine: cmake/wine-run.in becomes the
# emulator, with this build's Qt, the MinGW-w64 runtime and a Wine prefix in
# the build folder.
# Debian's "wine" starts its wine64 loader when there is no 32-bit one.
find_program(TEMBREL_WINE NAMES wine)
if(NOT TEMBREL_WINE)
  message(WARNING "No Wine found: the tests of the Windows build cannot be run here.")
  return()
endif()

set(TEMBREL_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine")
set(TEMBREL_WINE_QT_BIN "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
# The folders of the compiler's runtime libraries (libstdc++, libgcc, winpthread).
set(TEMBREL_WINE_RUNTIME_DIRS "")
foreach(library libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(folder "${found}" DIRECTORY)
  file(REAL_PATH "${folder}" folder)
  if(IS_ABSOLUTE "${folder}")
    string(APPEND TEMBREL_WINE_RUNTIME_DIRS " '${folder}'")
  endif()
endforeach()
set(TEMBREL_WINE_FONT_DIR /usr/share/fonts/truetype/dejavu)

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
