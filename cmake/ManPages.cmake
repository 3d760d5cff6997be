# The manual pages tembrel(1) and tembrel-cli(1), gzipped as installed: the
# English ones, written by hand in data/man/*.1.in, in man1; the Russian ones,
# made by help2man from the programs' own --help and --version with the
# sections of data/man/*.h2m.in, in ru/man1.
# Included by Install.cmake: it installs them with the rest.
set(TEMBREL_MAN_PAGES AUTO CACHE STRING
  "The manual pages: AUTO (the Russian ones only when help2man and the locale sources are there), ON (they must be), OFF (none)")
set_property(CACHE TEMBREL_MAN_PAGES PROPERTY STRINGS AUTO ON OFF)
string(TOUPPER "${TEMBREL_MAN_PAGES}" man_pages)
if(NOT man_pages MATCHES "^(AUTO|ON|OFF)$")
  message(FATAL_ERROR "TEMBREL_MAN_PAGES is AUTO, ON or OFF, not \"${TEMBREL_MAN_PAGES}\"")
endif()
if(man_pages STREQUAL "OFF")
  return()
endif()

set(TEMBREL_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(TEMBREL_MAN_PROGRAMS tembrel tembrel-cli)
# The folders the pages name: the installed data and the user's guide (in
# the folder Install.cmake names, else in guide/ of the documentation's).
set(TEMBREL_MAN_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR})
if(DEFINED TEMBREL_GUIDE_DIR)
  set(TEMBREL_MAN_GUIDE_DIR ${TEMBREL_GUIDE_DIR})
else()
  set(TEMBREL_MAN_GUIDE_DIR ${TEMBREL_DOC_DIR}/guide)
endif()
if(NOT IS_ABSOLUTE "${TEMBREL_MAN_GUIDE_DIR}")
  set(TEMBREL_MAN_GUIDE_DIR ${CMAKE_INSTALL_PREFIX}/${TEMBREL_MAN_GUIDE_DIR})
endif()

# English.
set(TEMBREL_MAN_PAGES_EN)
foreach(program ${TEMBREL_MAN_PROGRAMS})
  set(page ${TEMBREL_MAN_DIR}/man1/${program}.1)
  configure_file(${PROJECT_SOURCE_DIR}/data/man/${program}.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND gzip -9nc ${page} > ${page}.gz
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${program}(1)")
  list(APPEND TEMBREL_MAN_PAGES_EN ${page}.gz)
endforeach()
add_custom_target(tembrel_man_pages_en ALL DEPENDS ${TEMBREL_MAN_PAGES_EN})
install(FILES ${TEMBREL_MAN_PAGES_EN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Russian, when the tools are there.
find_program(TEMBREL_HELP2MAN help2man)
find_program(TEMBREL_LOCALEDEF localedef)
if(NOT TEMBREL_HELP2MAN OR NOT TEMBREL_LOCALEDEF OR NOT EXISTS /usr/share/i18n/locales/ru_RU)
  set(missing "help2man or the ru_RU locale sources are missing (apt-get install help2man locales)")
  if(man_pages STREQUAL "ON")
    message(FATAL_ERROR "TEMBREL_MAN_PAGES=ON, but the Russian manual pages cannot be made: ${missing}")
  endif()
  message(STATUS "Skipping the Russian manual pages: ${missing}")
  return()
endif()

# help2man writes its headings in the language of its locale; the Russian
# locale is compiled into the build folder, as the machine may have none.
set(TEMBREL_MAN_LOCALE ${TEMBREL_MAN_DIR}/locale)
add_custom_command(OUTPUT ${TEMBREL_MAN_LOCALE}/ru_RU.UTF-8/LC_CTYPE
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TEMBREL_MAN_LOCALE}
  COMMAND ${TEMBREL_LOCALEDEF} -i ru_RU -f UTF-8 --no-archive ${TEMBREL_MAN_LOCALE}/ru_RU.UTF-8
  COMMENT "Compiling the ru_RU.UTF-8 locale for help2man")

# Put before each page: Latin letters for an output without Cyrillic ones.
set(fallback ${PROJECT_SOURCE_DIR}/data/man/cyrillic-fallback.roff)
file(RELATIVE_PATH guide_under_prefix ${CMAKE_INSTALL_PREFIX} ${TEMBREL_MAN_GUIDE_DIR})
set(TEMBREL_MAN_PAGES_RU)
foreach(program ${TEMBREL_MAN_PROGRAMS})
  set(include ${TEMBREL_MAN_DIR}/h2m/${program}.h2m)
  configure_file(${PROJECT_SOURCE_DIR}/data/man/${program}.h2m.in ${include} @ONLY)
  # The program runs as an installed copy under the install prefix, so that
  # the folders its help names are the installed ones.
  set(runner ${TEMBREL_MAN_DIR}/h2m/${program})
  file(GENERATE OUTPUT ${runner} CONTENT
    "#!/bin/sh\nexec '${PROJECT_SOURCE_DIR}/data/man/as-installed.sh' '${TEMBREL_MAN_DIR}/stage' '${CMAKE_INSTALL_PREFIX}' '${guide_under_prefix}' '$<TARGET_FILE:${program}>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(page ${TEMBREL_MAN_DIR}/ru/man1/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TEMBREL_MAN_DIR}/ru/man1
    COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${TEMBREL_MAN_LOCALE}
      ${TEMBREL_HELP2MAN} --no-info --locale=ru_RU.UTF-8 --section=1
      --include=${include} --output=${page} ${runner}
    COMMAND cat ${fallback} ${page} | gzip -9n > ${page}.gz
    DEPENDS ${program} ${include} ${fallback} ${PROJECT_SOURCE_DIR}/data/man/as-installed.sh
      ${TEMBREL_MAN_LOCALE}/ru_RU.UTF-8/LC_CTYPE
    COMMENT "Writing the Russian manual page ${program}(1)")
  list(APPEND TEMBREL_MAN_PAGES_RU ${page}.gz)
endforeach()
add_custom_target(tembrel_man_pages_ru ALL DEPENDS ${TEMBREL_MAN_PAGES_RU})
install(FILES ${TEMBREL_MAN_PAGES_RU} DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
