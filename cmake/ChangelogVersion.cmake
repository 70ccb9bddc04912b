# The Debian changelog names the version it was last written for, and a
# package whose changelog names another version than the package's own is
# wrong: the build stops until both say the same.
include_guard(GLOBAL)

# Fails unless the latest entry of the Debian changelog `changelog` is for
# `version`.
function(rova_check_changelog_version changelog version)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
  file(STRINGS "${changelog}" first LIMIT_COUNT 1)
  if(NOT first MATCHES "^[a-z0-9][a-z0-9+.-]* \\(([^ ()]+)\\) ")
    message(FATAL_ERROR "${changelog}: the first line is \"${first}\", not an entry's \"PACKAGE (VERSION) ...\"")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL version)
    message(FATAL_ERROR "${changelog}: the latest entry is for version ${CMAKE_MATCH_1}, but the project's "
                        "version (project() in CMakeLists.txt) is ${version}: add an entry for ${version}")
  endif()
endfunction()
