# Authenticode signatures of the Windows build: every program and DLL of the
# staged tree and the MSI installer are signed with osslsigncode (SHA-256,
# and a time stamp when a time-stamp server is named), by
# cmake/scripts/SignFile.cmake.
#
# The certificate and its key come from a PKCS#12 file and a file holding its
# password, named by the cache entries below (or, when the tree is first
# configured, by the environment variables of the same names):
#
#   ROVA_SIGN_PKCS12          the vendor's code-signing certificate and key
#   ROVA_SIGN_PASSWORD_FILE   a file holding only the PKCS#12 password (a final
#                             line break is allowed, a second line is not)
#   ROVA_SIGN_TIMESTAMP_URL   an RFC 3161 time-stamp server (optional)
#
# The password is only ever read from its file, by osslsigncode itself
# (-readpass), so it shows in no command line and no log.
#
# Without a certificate the build makes a throw-away self-signed one in
# signing/ of the build tree, so that the same signing steps always run and
# are tested. Packages signed with it carry "-testsigned" in their names and
# the `release` target refuses to run.
#
# Sets ROVA_TEST_SIGNED, ROVA_SIGN_CA_FILE (the test certificate, for
# osslsigncode verify), ROVA_PACKAGE_TAG, ROVA_SIGN_DEFINES and
# ROVA_SIGN_SCRIPT (what cmake/scripts/SignFile.cmake is run with), ROVA_SIGN_INPUTS
# (the certificate's files), and defines rova_sign_commands().

find_program(ROVA_OSSLSIGNCODE osslsigncode)
if(NOT ROVA_OSSLSIGNCODE)
  message(FATAL_ERROR "signing needs osslsigncode (package osslsigncode): run scripts/windows-deps")
endif()

foreach(setting ROVA_SIGN_PKCS12 ROVA_SIGN_PASSWORD_FILE)
  set(${setting} "$ENV{${setting}}" CACHE FILEPATH "Code signing: see cmake/parts/Signing.cmake")
endforeach()
set(ROVA_SIGN_TIMESTAMP_URL "$ENV{ROVA_SIGN_TIMESTAMP_URL}" CACHE STRING
    "Code signing: an RFC 3161 time-stamp server, or empty for none")

if(ROVA_SIGN_PKCS12)
  foreach(setting ROVA_SIGN_PKCS12 ROVA_SIGN_PASSWORD_FILE)
    if(NOT ${setting} OR NOT EXISTS "${${setting}}")
      message(FATAL_ERROR "${setting}='${${setting}}' names no file; a real certificate needs "
                          "ROVA_SIGN_PKCS12 and ROVA_SIGN_PASSWORD_FILE (see cmake/parts/Signing.cmake)")
    endif()
  endforeach()
  set(ROVA_TEST_SIGNED OFF)
  set(sign_pkcs12 "${ROVA_SIGN_PKCS12}")
  set(sign_password "${ROVA_SIGN_PASSWORD_FILE}")
  set(ROVA_SIGN_CA_FILE "")
  set(ROVA_PACKAGE_TAG "")
else()
  find_program(ROVA_OPENSSL openssl)
  if(NOT ROVA_OPENSSL)
    message(FATAL_ERROR "the test signing certificate needs openssl (package openssl)")
  endif()
  set(signing "${CMAKE_BINARY_DIR}/signing")
  set(sign_pkcs12 "${signing}/test-signing.p12")
  set(sign_password "${signing}/test-signing.password")
  set(ROVA_SIGN_CA_FILE "${signing}/test-signing.crt")
  if(NOT EXISTS "${sign_pkcs12}")
    message(STATUS "Making a throw-away code-signing certificate in ${signing}")
    file(MAKE_DIRECTORY "${signing}")
    file(CHMOD "${signing}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    string(RANDOM LENGTH 32 password)
    file(WRITE "${sign_password}" "${password}\n")
    file(CHMOD "${sign_password}" PERMISSIONS OWNER_READ OWNER_WRITE)
    # Valid for a year; its name says what it is wherever a signature is shown.
    execute_process(
      COMMAND "${ROVA_OPENSSL}" req -x509 -newkey rsa:3072 -sha256 -days 365 -nodes
              -subj "/O=${ROVA_VENDOR}/CN=rova TEST SIGNING ONLY - not a release"
              -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning"
              -addext "basicConstraints=critical,CA:FALSE"
              -keyout "${signing}/test-signing.key" -out "${ROVA_SIGN_CA_FILE}"
      COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET ERROR_QUIET)
    execute_process(
      COMMAND "${ROVA_OPENSSL}" pkcs12 -export -name "rova test signing"
              -inkey "${signing}/test-signing.key" -in "${ROVA_SIGN_CA_FILE}"
              -passout "file:${sign_password}" -out "${sign_pkcs12}"
      COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE "${signing}/test-signing.key")
  endif()
  set(ROVA_TEST_SIGNED ON)
  set(ROVA_PACKAGE_TAG "-testsigned")
endif()

set(ROVA_SIGN_DEFINES "-DOSSLSIGNCODE=${ROVA_OSSLSIGNCODE}" "-DPKCS12=${sign_pkcs12}"
    "-DPASSWORD_FILE=${sign_password}" "-DTIMESTAMP_URL=${ROVA_SIGN_TIMESTAMP_URL}" "-DDESCRIPTION=rova")
set(ROVA_SIGN_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/../scripts/SignFile.cmake")
set(ROVA_SIGN_INPUTS "${sign_pkcs12}" "${sign_password}")
# A certificate that is gone is made again (or reported) by configuring anew.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ROVA_SIGN_INPUTS})

# Sets `out` to the custom-command words that sign `unsigned` into `signed`.
# They depend on the certificate and its password, so that a renewed
# certificate in the same file signs every file again.
function(rova_sign_commands unsigned signed out)
  set(${out} COMMAND "${CMAKE_COMMAND}" ${ROVA_SIGN_DEFINES} "-DUNSIGNED=${unsigned}" "-DSIGNED=${signed}"
                     -P "${ROVA_SIGN_SCRIPT}" DEPENDS ${ROVA_SIGN_INPUTS} PARENT_SCOPE)
endfunction()
