# Signs one Windows program, DLL or MSI with osslsigncode: SHA-256, the
# description that Windows' prompts show, and an RFC 3161 time stamp
# when TIMESTAMP_URL is set. UNSIGNED is the unsigned file (removed once SIGNED is
# written); the password is read from PASSWORD_FILE by osslsigncode itself.
#
#   cmake -DOSSLSIGNCODE=... -DPKCS12=... -DPASSWORD_FILE=... [-DTIMESTAMP_URL=...]
#         [-DDESCRIPTION=...] -DUNSIGNED=FILE -DSIGNED=FILE -P SignFile.cmake

cmake_policy(VERSION 3.20)

foreach(required OSSLSIGNCODE PKCS12 PASSWORD_FILE UNSIGNED SIGNED)
  if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
    message(FATAL_ERROR "SignFile: -D${required}=... is required")
  endif()
endforeach()
foreach(file PKCS12 PASSWORD_FILE UNSIGNED)
  if(NOT EXISTS "${${file}}")
    message(FATAL_ERROR "SignFile: ${file} '${${file}}' does not exist")
  endif()
endforeach()

set(options -h sha256)
if(DESCRIPTION)
  list(APPEND options -n "${DESCRIPTION}")
endif()
if(TIMESTAMP_URL)
  list(APPEND options -ts "${TIMESTAMP_URL}")
endif()
file(REMOVE "${SIGNED}")
execute_process(
  COMMAND "${OSSLSIGNCODE}" sign -pkcs12 "${PKCS12}" -readpass "${PASSWORD_FILE}" ${options}
          -in "${UNSIGNED}" -out "${SIGNED}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT EXISTS "${SIGNED}")
  file(REMOVE "${SIGNED}")
  message(FATAL_ERROR "SignFile: osslsigncode could not sign ${UNSIGNED} with ${PKCS12}:\n${output}")
endif()
file(REMOVE "${UNSIGNED}")
