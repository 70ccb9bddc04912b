# Run by the `release` target before it packages (cmake/parts/Release.cmake):
# refuses a build whose signatures are no release's.
#
#   cmake -DTEST_SIGNED=ON|OFF -DTIMESTAMP_URL=... [-DINCOMPLETE_TREE=why] -P ReleaseCheck.cmake
if(INCOMPLETE_TREE)
  # As it is, on one line; an error's text would be wrapped.
  message("release: refused: ${INCOMPLETE_TREE}.")
  message(FATAL_ERROR "release: refused")
endif()
if(TEST_SIGNED)
  message(FATAL_ERROR "release: refused: no code-signing certificate is set, so the packages would carry "
                      "the build's throw-away test signature. Set ROVA_SIGN_PKCS12 and ROVA_SIGN_PASSWORD_FILE "
                      "(README: Signing the Windows packages).")
endif()
if(NOT TIMESTAMP_URL)
  message(FATAL_ERROR "release: refused: no time-stamp server is set, so every signature would lapse when "
                      "the certificate expires. Set ROVA_SIGN_TIMESTAMP_URL to an RFC 3161 server "
                      "(README: Signing the Windows packages).")
endif()
