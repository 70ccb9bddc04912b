# The `release` target: the Windows packages, made only when a real
# certificate signs them. With the build's throw-away test certificate
# (cmake/Signing.cmake) it refuses, so that no test-signed package is taken
# for a release. A tree that lacks a part the packages ship is refused too.
#
#   cmake --build --preset windows --target release

if(ROVA_INCOMPLETE_TREE)
  add_custom_target(release
    COMMAND "${CMAKE_COMMAND}" -E echo "release: refused: ${ROVA_INCOMPLETE_TREE}."
    COMMAND "${CMAKE_COMMAND}" -E false
    VERBATIM)
elseif(ROVA_TEST_SIGNED)
  add_custom_target(release
    COMMAND "${CMAKE_COMMAND}" -E echo
            "release: refused: no code-signing certificate is set, so the packages would carry the build's throw-away test signature. Set ROVA_SIGN_PKCS12 and ROVA_SIGN_PASSWORD_FILE (README: Signing the Windows packages)."
    COMMAND "${CMAKE_COMMAND}" -E false
    VERBATIM)
else()
  add_custom_target(release
    COMMAND "${CMAKE_CPACK_COMMAND}" --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    COMMENT "Packaging rova ${PROJECT_VERSION}, signed with ${ROVA_SIGN_PKCS12}"
    VERBATIM)
  add_dependencies(release stage)
endif()
