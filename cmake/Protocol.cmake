# The instrument's protocol, written once as data
# (src/instrument/protocol/protocol.json): its USB ids and manufacturer, its
# report size, the codes and statuses of its commands, the layout of its
# replies and its channels. When the build is configured, as the key
# material is, rova_generate_protocol writes from it every file that names
# these facts:
#
#   generated/protocol/instrument/protocol.h   the C++ constants: the host, the
#                                              simulator and the device tests
#   app/protocol.itcl                          the dashboard's rova::protocol
#   packaging/70-rova-instrument.rules         the udev rule
#   packaging/rova.metainfo.xml                the AppStream metadata
#
# (under the build folder), and sets ROVA_INSTRUMENT_VENDOR_ID and
# ROVA_INSTRUMENT_PRODUCT_ID (four capital hex digits, as the Windows README
# names them), ROVA_PROTOCOL_INCLUDE_DIR (the folder of protocol.h alone)
# and ROVA_PROTOCOL_SCRIPT (protocol.itcl) for the rest of the build.
include_guard(GLOBAL)
include(DataFile)

# `text` with every character outside ASCII written as Tcl's \uXXXX, so that
# a Tcl script means the same text in every system encoding.
function(rova_tcl_ascii text out)
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" end)
  set(result "")
  set(at 0)
  while(at LESS end)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR at "${at} + 2")
    math(EXPR code "0x${byte}")
    if(code LESS 128)
      string(ASCII ${code} character)
      string(APPEND result "${character}")
      continue()
    endif()
    # A UTF-8 sequence of two or three bytes: Tcl's \u takes four hex digits.
    if(code GREATER_EQUAL 224)
      math(EXPR code "${code} & 15")
      set(following 2)
    else()
      math(EXPR code "${code} & 31")
      set(following 1)
    endif()
    foreach(unused RANGE 1 ${following})
      string(SUBSTRING "${hex}" ${at} 2 byte)
      math(EXPR at "${at} + 2")
      math(EXPR code "(${code} << 6) | (0x${byte} & 63)")
    endforeach()
    math(EXPR code "${code} + 65536" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${code}" 3 4 digits)
    string(TOLOWER "${digits}" digits)
    string(APPEND result "\\u${digits}")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# A text of the data that the generated files hold between quotes or braces:
# none of the characters that would end them or that Tcl would substitute.
function(rova_protocol_text out file data expected)
  rova_data_value(value "${file}" "${data}" "^[^\"{}\\\\$[]+$" "${expected} without quotes, braces, backslashes, \$ or [" ${ARGN})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The named bytes of the array `array` of `data` (read from `file`), each
# a name and a `member` that matches `pattern` (`expected`): sets `cpp` to
# their C++ constants and `tcl` to a Tcl dict of name and value.
function(rova_protocol_bytes cpp tcl file data array member pattern expected)
  set(constants "")
  set(dict "")
  rova_data_indexes(indexes "${file}" "${data}" ${array})
  foreach(index ${indexes})
    rova_data_value(name "${file}" "${data}" "^[a-z][A-Za-z0-9]*$" "a lowerCamelCase name" ${array} ${index} name)
    rova_data_value(value "${file}" "${data}" "${pattern}" "${expected}" ${array} ${index} ${member})
    rova_upper_camel("${name}" constant)
    if(value MATCHES "^[A-Za-z]$")
      set(written "'${value}'")
      string(HEX "${value}" value)
      math(EXPR value "0x${value}")
    else()
      math(EXPR written "${value}" OUTPUT_FORMAT HEXADECIMAL)
      string(REGEX REPLACE "^0x(.)$" "0x0\\1" written "${written}")
    endif()
    string(APPEND constants "constexpr std::uint8_t ${constant} = ${written};\n")
    list(APPEND dict "${name} ${value}")
  endforeach()
  string(JOIN " " dict ${dict})
  set(${cpp} "${constants}" PARENT_SCOPE)
  set(${tcl} "${dict}" PARENT_SCOPE)
endfunction()

function(rova_generate_protocol data_file)
  rova_read_data("${data_file}" data)
  file(RELATIVE_PATH source "${PROJECT_SOURCE_DIR}" "${data_file}")
  set(hex4 "^[0-9A-F][0-9A-F][0-9A-F][0-9A-F]$")
  set(number "^[0-9]+$")
  set(name "^[a-z][A-Za-z0-9]*$")

  rova_data_value(vendor "${data_file}" "${data}" "${hex4}" "four capital hex digits" usb vendorId)
  rova_data_value(product "${data_file}" "${data}" "${hex4}" "four capital hex digits" usb productId)
  rova_protocol_text(manufacturer "${data_file}" "${data}" "a text" usb manufacturer)
  if(NOT manufacturer MATCHES "^[ -~]+$")
    message(FATAL_ERROR "${data_file}: usb.manufacturer is \"${manufacturer}\", expected printable ASCII")
  endif()
  string(TOLOWER "${vendor}" vendor_lower)
  string(TOLOWER "${product}" product_lower)
  rova_data_value(report_size "${data_file}" "${data}" "${number}" "a number of bytes" reportSize)

  # The commands and the statuses, in the data's order: a code is a letter
  # (C++ writes it as a character, Tcl as its ASCII value, the code
  # DeviceCommand takes), a status a number.
  rova_protocol_bytes(cpp_commands tcl_codes "${data_file}" "${data}" commands letter "^[A-Za-z]$" "one letter")
  rova_protocol_bytes(cpp_statuses tcl_statuses "${data_file}" "${data}" statuses value "^[0-9]+$" "a byte's value")

  # The reply layout: every reply's first bytes, then each reply's fields.
  foreach(field code status payload)
    rova_data_value(reply_${field} "${data_file}" "${data}" "${number}" "a byte offset" reply ${field})
  endforeach()
  foreach(field firmware channels model serial textSize)
    rova_data_value(identify_${field} "${data_file}" "${data}" "${number}" "a byte offset or size" identify ${field})
  endforeach()
  foreach(field channels timestamp values valueSize)
    rova_data_value(measure_${field} "${data_file}" "${data}" "${number}" "a byte offset or size" measure ${field})
  endforeach()

  # The channels, in the measure reply's order: each value's offset follows
  # from its place, and the digits shown from its divisor (a power of ten).
  set(cpp_channels "")
  set(tcl_channels "")
  rova_data_indexes(indexes "${data_file}" "${data}" channels)
  list(LENGTH indexes channel_count)
  foreach(index ${indexes})
    rova_data_value(channel "${data_file}" "${data}" "${name}" "a lowerCamelCase name" channels ${index} name)
    rova_protocol_text(label "${data_file}" "${data}" "a text" channels ${index} label)
    rova_protocol_text(unit "${data_file}" "${data}" "a text" channels ${index} unit)
    rova_data_value(divisor "${data_file}" "${data}" "^10*$" "a power of ten" channels ${index} divisor)
    rova_upper_camel("${channel}" constant)
    math(EXPR offset "${measure_values} + ${index} * ${measure_valueSize}")
    string(LENGTH "${divisor}" digits)
    math(EXPR digits "${digits} - 1")
    rova_tcl_ascii("${label}" label)
    rova_tcl_ascii("${unit}" unit)
    string(APPEND cpp_channels "constexpr std::size_t ${constant} = ${index};\n")
    string(APPEND tcl_channels
           "        ${channel} {label \"${label}\" unit \"${unit}\" offset ${offset} divisor ${divisor} digits ${digits}}\n")
  endforeach()

  # How many bytes each reply's layout reads, which fit in a report.
  math(EXPR identify_length "${identify_serial} + ${identify_textSize}")
  math(EXPR measure_length "${measure_values} + ${channel_count} * ${measure_valueSize}")
  foreach(reply identify measure)
    if(${reply}_length GREATER report_size)
      message(FATAL_ERROR "${data_file}: the ${reply} reply's layout reads ${${reply}_length} bytes, "
                          "more than the report's ${report_size}")
    endif()
  endforeach()

  set(include_dir "${ROVA_GENERATED_DIR}/protocol")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/instrument/protocol/protocol.h.in"
                 "${include_dir}/instrument/protocol.h" @ONLY)
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../app/protocol.itcl.in"
                 "${CMAKE_BINARY_DIR}/app/protocol.itcl" @ONLY)
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/70-rova-instrument.rules.in"
                 "${CMAKE_BINARY_DIR}/packaging/70-rova-instrument.rules" @ONLY)
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/rova.metainfo.xml.in"
                 "${CMAKE_BINARY_DIR}/packaging/rova.metainfo.xml" @ONLY)
  set(ROVA_PROTOCOL_INCLUDE_DIR "${include_dir}" PARENT_SCOPE)
  set(ROVA_PROTOCOL_SCRIPT "${CMAKE_BINARY_DIR}/app/protocol.itcl" PARENT_SCOPE)
  set(ROVA_INSTRUMENT_VENDOR_ID "${vendor}" PARENT_SCOPE)
  set(ROVA_INSTRUMENT_PRODUCT_ID "${product}" PARENT_SCOPE)
endfunction()
