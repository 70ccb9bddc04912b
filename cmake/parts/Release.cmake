# The `release` target: the Windows packages, made only when a real
# certificate signs them and a time-stamp server stamps the signatures
# (cmake/scripts/ReleaseCheck.cmake refuses otherwise), so that no test-signed
# package is taken for a release and no signature lapses with its
# certificate. A tree that lacks a part the packages ship is refused too. Release packages go to packages/release/ of the build tree,
# test-signed ones to packages/testsigned/ (CPACK_PACKAGE_DIRECTORY,
# cmake/parts/Package.cmake).
#
#   cmake --build --preset windows --target release

add_custom_target(release
  COMMAND "${CMAKE_COMMAND}" "-DTEST_SIGNED=${ROVA_TEST_SIGNED}" "-DTIMESTAMP_URL=${ROVA_SIGN_TIMESTAMP_URL}"
          "-DINCOMPLETE_TREE=${ROVA_INCOMPLETE_TREE}" -P "${CMAKE_CURRENT_LIST_DIR}/../scripts/ReleaseCheck.cmake"
  COMMAND "${CMAKE_CPACK_COMMAND}" --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
  COMMENT "Packaging rova ${PROJECT_VERSION} for release"
  VERBATIM)
add_dependencies(release stage)
