# Reading a constant of a C++ header whose value the build needs too, so
# that the value is written only in the header.
include_guard(GLOBAL)

# Sets `out` to VALUE of the header's line `constexpr TYPE NAME = VALUE;`
# (or `NAME[] = VALUE;`), where VALUE matches `value_pattern`.
function(rova_header_constant header name value_pattern out)
  file(READ "${header}" text)
  if(NOT text MATCHES "\nconstexpr [^\n=]* ${name}(\\[\\])? = (${value_pattern});")
    message(FATAL_ERROR "${header}: no line 'constexpr ... ${name} = ...;' of the form the build reads")
  endif()
  set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()
