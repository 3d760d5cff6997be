# The manual pages tembrel(1) and tembrel-cli(1), in Russian, made by help2man
# from the programs' own --help and --version, and gzipped as installed.
# Included by Install.cmake: it installs them with the rest.
find_program(TEMBREL_HELP2MAN help2man)
find_program(TEMBREL_LOCALEDEF localedef)
if(NOT TEMBREL_HELP2MAN OR NOT TEMBREL_LOCALEDEF OR NOT EXISTS /usr/share/i18n/locales/ru_RU)
  message(FATAL_ERROR "The manual pages need help2man and the locale sources: apt-get install help2man locales")
endif()

set(TEMBREL_MAN_DIR ${CMAKE_BINARY_DIR}/man)
# help2man writes its headings in the language of its locale; the Russian
# locale is compiled into the build folder, as the machine may have none.
set(TEMBREL_MAN_LOCALE ${TEMBREL_MAN_DIR}/locale)
add_custom_command(OUTPUT ${TEMBREL_MAN_LOCALE}/ru_RU.UTF-8/LC_CTYPE
  COMMAND ${TEMBREL_LOCALEDEF} -i ru_RU -f UTF-8 --no-archive ${TEMBREL_MAN_LOCALE}/ru_RU.UTF-8
  COMMENT "Compiling the ru_RU.UTF-8 locale for help2man")

set(TEMBREL_MAN_PAGES)
foreach(program tembrel tembrel-cli)
  set(include ${TEMBREL_MAN_DIR}/${program}.h2m)
  configure_file(${PROJECT_SOURCE_DIR}/data/man/${program}.h2m.in ${include} @ONLY)
  # The program runs as an installed copy under the install prefix, so that
  # the folders its help names are the installed ones.
  set(runner ${TEMBREL_MAN_DIR}/${program})
  file(GENERATE OUTPUT ${runner} CONTENT
    "#!/bin/sh\nexec '${PROJECT_SOURCE_DIR}/data/man/as-installed.sh' '${TEMBREL_MAN_DIR}/stage' '${CMAKE_INSTALL_PREFIX}' '$<TARGET_FILE:${program}>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(page ${TEMBREL_MAN_DIR}/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${TEMBREL_MAN_LOCALE}
      ${TEMBREL_HELP2MAN} --no-info --locale=ru_RU.UTF-8 --section=1
      --include=${include} --output=${page} ${runner}
    COMMAND gzip -9nf ${page}
    DEPENDS ${program} ${include} ${PROJECT_SOURCE_DIR}/data/man/as-installed.sh
      ${TEMBREL_MAN_LOCALE}/ru_RU.UTF-8/LC_CTYPE
    COMMENT "Writing the manual page ${program}(1)")
  list(APPEND TEMBREL_MAN_PAGES ${page}.gz)
endforeach()
add_custom_target(tembrel_man_pages ALL DEPENDS ${TEMBREL_MAN_PAGES})
# Under man1 itself, so that `man tembrel` finds them whatever the locale.
install(FILES ${TEMBREL_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
