# Writes the dashboard's rova::protocol package from the instrument's
# protocol header (src/instrument/include/instrument/protocol.h), which the
# host and the simulator compile, so that the dashboard's ids, manufacturer
# and command codes are the header's. Read when the build is configured, as
# the key material is; a change of the header configures it again.

include(HeaderConstant)

function(rova_write_protocol_script header output)
  set(hex4 "0x[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]")
  rova_header_constant("${header}" InstrumentVendorId "${hex4}" vendor)
  rova_header_constant("${header}" InstrumentProductId "${hex4}" product)
  rova_header_constant("${header}" InstrumentManufacturer "\"[^\"\n]*\"" manufacturer)
  string(TOLOWER "${vendor}" vendor)
  string(TOLOWER "${product}" product)
  string(REGEX REPLACE "^\"(.*)\"$" "\\1" manufacturer "${manufacturer}")
  # Written in braces for Tcl, so none of its own may stand in it.
  if(manufacturer MATCHES "[{}\\\\]")
    message(FATAL_ERROR "${header}: InstrumentManufacturer holds a brace or a backslash")
  endif()

  # The codes, in the header's order: name with its first letter made
  # small, then the code letter's ASCII value.
  file(READ "${header}" text)
  if(NOT text MATCHES "\nnamespace InstrumentCommand {\n([^}]*)}")
    message(FATAL_ERROR "${header}: no 'namespace InstrumentCommand {' block")
  endif()
  string(REGEX MATCHALL "constexpr std::uint8_t [A-Za-z]+ = '[A-Za-z]'" commands "${CMAKE_MATCH_1}")
  if(NOT commands)
    message(FATAL_ERROR "${header}: InstrumentCommand has no line 'constexpr std::uint8_t Name = 'L';'")
  endif()
  set(codes "")
  foreach(command ${commands})
    string(REGEX REPLACE "^constexpr std::uint8_t ([A-Za-z]+) = '([A-Za-z])'$" "\\1;\\2" parts "${command}")
    list(GET parts 0 name)
    list(GET parts 1 letter)
    string(SUBSTRING "${name}" 0 1 first)
    string(SUBSTRING "${name}" 1 -1 rest)
    string(TOLOWER "${first}" first)
    string(HEX "${letter}" hex)
    math(EXPR code "0x${hex}")
    list(APPEND codes "${first}${rest} ${code}")
  endforeach()
  string(JOIN " " codes ${codes})

  file(RELATIVE_PATH source "${PROJECT_SOURCE_DIR}" "${header}")
  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT
"# Written by the build from the instrument's protocol header,
# ${source}, which the host and the
# instrument simulator compile: change that header, never this file.
# The instrument's USB ids, what its manufacturer string begins with, and
# its command codes: name, then the code DeviceCommand takes.
package provide rova::protocol 1.0

namespace eval ::rova::protocol {
    variable vendorId ${vendor}
    variable productId ${product}
    variable manufacturer {${manufacturer}}
    variable codes {${codes}}
}
")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${header}")
endfunction()
