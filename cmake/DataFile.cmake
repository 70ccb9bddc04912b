# Reading the build's data files: the JSON files that hold a fact the build
# writes into more than one language (the instrument's protocol, the host's
# command table), so that each fact is written once, as data, and the C++,
# Tcl and packaging files that name it are generated from it.
include_guard(GLOBAL)

# Sets `out` to the text of the data file `file`, checked to be JSON, and
# has the build configured again when the file changes.
function(rova_read_data file out)
  file(READ "${file}" text)
  string(JSON type ERROR_VARIABLE problem TYPE "${text}")
  if(problem)
    message(FATAL_ERROR "${file}: not a JSON data file: ${problem}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets `out` to the value at the path ARGN (member names and array indexes)
# of `data`, read from `file`, which must match `pattern`; `expected` says
# what it must be.
function(rova_data_value out file data pattern expected)
  string(JOIN "." where ${ARGN})
  string(JSON value ERROR_VARIABLE problem GET "${data}" ${ARGN})
  if(problem)
    message(FATAL_ERROR "${file}: no ${where} (${problem})")
  endif()
  if(NOT value MATCHES "${pattern}")
    message(FATAL_ERROR "${file}: ${where} is \"${value}\", expected ${expected}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Sets `out` to the indexes of the array at the path ARGN of `data`, read
# from `file`, which must hold at least one element.
function(rova_data_indexes out file data)
  string(JOIN "." where ${ARGN})
  string(JSON type ERROR_VARIABLE problem TYPE "${data}" ${ARGN})
  if(problem OR NOT type STREQUAL "ARRAY")
    message(FATAL_ERROR "${file}: ${where} is no array")
  endif()
  string(JSON count LENGTH "${data}" ${ARGN})
  if(count EQUAL 0)
    message(FATAL_ERROR "${file}: ${where} is empty")
  endif()
  math(EXPR last "${count} - 1")
  set(indexes "")
  foreach(index RANGE ${last})
    list(APPEND indexes ${index})
  endforeach()
  set(${out} "${indexes}" PARENT_SCOPE)
endfunction()

# `name` (lowerCamelCase, as the data files and Tcl write names) with its
# first letter made capital, as the C++ code writes names.
function(rova_upper_camel name out)
  string(SUBSTRING "${name}" 0 1 first)
  string(SUBSTRING "${name}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()
