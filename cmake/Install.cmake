# What `cmake --install` puts where, and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(TEMBREL_APP_ID org.tembrel.Tembrel)
set(TEMBREL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tembrel)
# The user's guide, which the editor opens: with the program's data, since
# /usr/share/doc may be left out of an installation.
set(TEMBREL_GUIDE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/tembrel/guide)
set(TEMBREL_GUIDE_DIR ${CMAKE_INSTALL_FULL_DATADIR}/tembrel/guide)

install(TARGETS tembrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tembrel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripping install (the package's) also drops the compiler's .comment and
# the .note sections, as Debian's own packaging tools do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program tembrel tembrel-cli)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

install(FILES data/${TEMBREL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${TEMBREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/tembrel-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tembrel.xml)

# The icons are drawn at build time from the program's logo, by a program of
# the build (through Wine in a Windows build made on Linux).
set(TEMBREL_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(TEMBREL_ICON_FILES ${TEMBREL_ICON_DIR}/scalable/apps/tembrel.svg)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND TEMBREL_ICON_FILES ${TEMBREL_ICON_DIR}/${size}x${size}/apps/tembrel.png)
endforeach()
add_custom_command(OUTPUT ${TEMBREL_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${CMAKE_CROSSCOMPILING_EMULATOR}
    $<TARGET_FILE:tembrel_make_icons> ${TEMBREL_ICON_DIR}
  DEPENDS tembrel_make_icons
  COMMENT "Drawing the icons")
add_custom_target(tembrel_icons ALL DEPENDS ${TEMBREL_ICON_FILES})
install(DIRECTORY ${TEMBREL_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The read-only presets shipped with the program; the package brings the
# folder, and a distributor may put category files into it. Its presence
# beside bin/ also tells the program that it runs installed.
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/tembrel/Presets)

install(FILES README.md DESTINATION ${TEMBREL_DOC_DIR})
install(DIRECTORY docs/guide/ DESTINATION ${TEMBREL_GUIDE_INSTALL_DIR})

# The manual pages and the shell completion: Linux only.
if(NOT WIN32)
  include(cmake/ManPages.cmake)
  include(cmake/Completion.cmake)
endif()

# The package's changelog and its machine-readable copyright (the licence in
# LICENSE). The latest changelog entry gives the package's version, which must
# be the project's, and its maintainer.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS data/debian/changelog)
file(STRINGS data/debian/changelog TEMBREL_CHANGELOG_HEAD LIMIT_COUNT 1)
file(STRINGS data/debian/changelog TEMBREL_CHANGELOG_SIGNATURE REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^tembrel \\(([^)]*)\\).*" "\\1" TEMBREL_CHANGELOG_VERSION "${TEMBREL_CHANGELOG_HEAD}")
string(REGEX REPLACE "^ -- (.*>)  .*" "\\1" TEMBREL_MAINTAINER "${TEMBREL_CHANGELOG_SIGNATURE}")
if(NOT TEMBREL_CHANGELOG_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/debian/changelog: the latest entry is ${TEMBREL_CHANGELOG_VERSION}, the project ${PROJECT_VERSION}")
endif()
set(TEMBREL_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${TEMBREL_CHANGELOG}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/debian/changelog > ${TEMBREL_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog)
add_custom_target(tembrel_changelog ALL DEPENDS ${TEMBREL_CHANGELOG})
install(FILES ${TEMBREL_CHANGELOG} data/debian/copyright DESTINATION ${TEMBREL_DOC_DIR})

# ---- Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tembrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TEMBREL_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "Tembrel project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor of the audio profiles (.apf) of mobile phones")
set(CPACK_PACKAGE_DESCRIPTION "Tembrel shows every byte of a phone audio profile through named fields,
sliders, check boxes, grids and a hex editor, and sets data blocks from a
library of named presets. Its interface is in Russian.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The libraries the executables link are found by dpkg-shlibdeps; Qt's
# platform plugins (without which no window opens) and its Russian texts are
# loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own Russian texts (its dialogs' buttons); the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
# Two builds of one tree give the same package: every file staged for it
# takes the time SOURCE_DATE_EPOCH gives (scripts/package sets it from the
# changelog when it is not set).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageTimes.cmake)
include(CPack)
