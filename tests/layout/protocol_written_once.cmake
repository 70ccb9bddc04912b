# Reports every place but the protocol's data file (SOURCE_DIR/src/instrument/
# protocol/protocol.json) that writes a fact of the instrument's protocol:
# a source of the programs, the dashboard or the packages that names the
# USB ids or defines a reply offset, a dashboard script that writes into
# rova::protocol, and any file but instrument/protocol.h in the folder the
# simulator includes (PROTOCOL_INCLUDE_DIR).
set(data_file "${SOURCE_DIR}/src/instrument/protocol/protocol.json")
file(READ "${data_file}" data)
string(JSON vendor GET "${data}" usb vendorId)
string(JSON product GET "${data}" usb productId)
string(TOLOWER "${vendor}|${product}" ids)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/src/*" "${SOURCE_DIR}/sim/src/*" "${SOURCE_DIR}/app/*" "${SOURCE_DIR}/packaging/*"
     "${SOURCE_DIR}/tools/*")
list(REMOVE_ITEM sources src/instrument/protocol/protocol.json)
set(faults "")
foreach(source ${sources})
  file(READ "${SOURCE_DIR}/${source}" text)
  string(TOLOWER "${text}" lower)
  if(lower MATCHES "(^|[^0-9a-z])(${ids})([^0-9a-z]|$)")
    list(APPEND faults "${source} names the USB id ${CMAKE_MATCH_2}")
  endif()
  if(source MATCHES "\\.(cpp|h)$" AND text MATCHES "constexpr[^=;]* ([A-Za-z]*Offset) =")
    list(APPEND faults "${source} defines the reply offset ${CMAKE_MATCH_1}")
  endif()
  set(writer "(^|[[{;\n \t])(set|unset|append|lappend|incr|proc|variable|array set|dict (set|unset|append|lappend|incr|update|with)|namespace eval|trace add variable) +(::)?rova::protocol")
  if(source MATCHES "\\.itcl$" AND text MATCHES "${writer}")
    list(APPEND faults "${source} writes into rova::protocol (${CMAKE_MATCH_2} ...)")
  endif()
endforeach()

file(GLOB_RECURSE headers RELATIVE "${PROTOCOL_INCLUDE_DIR}" "${PROTOCOL_INCLUDE_DIR}/*")
if(NOT headers STREQUAL "instrument/protocol.h")
  string(JOIN ", " headers ${headers})
  list(APPEND faults "${PROTOCOL_INCLUDE_DIR} holds ${headers}, not instrument/protocol.h alone")
endif()

if(faults)
  string(JOIN "\n  " faults ${faults})
  message(FATAL_ERROR "The protocol is written outside ${data_file}:\n  ${faults}")
endif()
