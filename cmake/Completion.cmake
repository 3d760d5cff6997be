# The bash and zsh completion of tembrel-cli, its words taken from the built
# program. Included by Install.cmake: it installs them with the rest.
set(TEMBREL_COMPLETION_DIR ${CMAKE_BINARY_DIR}/completion)
set(TEMBREL_COMPLETION_FILES ${TEMBREL_COMPLETION_DIR}/bash/tembrel-cli ${TEMBREL_COMPLETION_DIR}/zsh/_tembrel-cli)
add_custom_command(OUTPUT ${TEMBREL_COMPLETION_FILES}
  COMMAND bash ${PROJECT_SOURCE_DIR}/data/completion/make-completion.sh $<TARGET_FILE:tembrel-cli>
    ${PROJECT_SOURCE_DIR}/data/completion ${TEMBREL_COMPLETION_DIR}
  DEPENDS tembrel-cli ${PROJECT_SOURCE_DIR}/data/completion/make-completion.sh
    ${PROJECT_SOURCE_DIR}/data/completion/tembrel-cli.bash ${PROJECT_SOURCE_DIR}/data/completion/tembrel-cli.zsh
  COMMENT "Writing the shell completion of tembrel-cli")
add_custom_target(tembrel_completion ALL DEPENDS ${TEMBREL_COMPLETION_FILES})
# Where bash-completion loads a command's completion from; for zsh, Debian's
# folder for the completions that packages bring, else zsh's site folder.
install(FILES ${TEMBREL_COMPLETION_DIR}/bash/tembrel-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(TEMBREL_ZSH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
else()
  set(TEMBREL_ZSH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
endif()
install(FILES ${TEMBREL_COMPLETION_DIR}/zsh/_tembrel-cli DESTINATION ${TEMBREL_ZSH_COMPLETION_DIR})
