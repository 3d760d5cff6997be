# Run by CPack after it has staged the files of the package and before it
# packs them: every staged file and folder takes the time SOURCE_DATE_EPOCH
# gives, so that the package does not depend on when it was built.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
execute_process(
  COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} {} +
  COMMAND_ERROR_IS_FATAL ANY)
