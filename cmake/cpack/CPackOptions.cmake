# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE).
# A Windows tree that lacks a part its packages ship is not packaged under
# their names (cmake/parts/StageWindows.cmake says which part and how to get it).
if(CPACK_ROVA_INCOMPLETE_TREE)
  # As it is, on one line; an error's text would be wrapped.
  message("package: refused: ${CPACK_ROVA_INCOMPLETE_TREE}.")
  message(FATAL_ERROR "package: refused")
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  # Each package's description starts with its own summary line; CPack
  # would put the project's summary in front of both.
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
endif()
