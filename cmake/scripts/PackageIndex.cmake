# Writes the application's package index: for every `package provide NAME
# VERSION` line of the scripts given, the line by which `package require`
# loads that script through CryptSource. The start scripts evaluate the
# index with `dir` set to the folder of the scripts, so a module is found by
# the package it provides, and no list of modules is kept by hand.
#
#   cmake -DOUTPUT=pkgIndex.itcl -P PackageIndex.cmake SCRIPT...
cmake_policy(VERSION 3.20)

set(lines "# The application's packages, from each script's `package provide` line\n"
          "# (written by the build). `dir` is the folder of the scripts.\n")
set(provided "")
# The scripts are the arguments after the name of this file.
set(scripts "")
set(after_file FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(argument RANGE 0 ${last})
  if(after_file)
    list(APPEND scripts "${CMAKE_ARGV${argument}}")
  elseif(CMAKE_ARGV${argument} STREQUAL CMAKE_CURRENT_LIST_FILE)
    set(after_file TRUE)
  endif()
endforeach()
foreach(script ${scripts})
  get_filename_component(file "${script}" NAME)
  file(STRINGS "${script}" provides REGEX "^package provide ")
  foreach(provide ${provides})
    if(NOT provide MATCHES "^package provide ([^ ]+) ([0-9.]+)$")
      message(FATAL_ERROR "${script}: \"${provide}\" is not \"package provide NAME VERSION\"")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(version "${CMAKE_MATCH_2}")
    if(name IN_LIST provided)
      message(FATAL_ERROR "${script}: package ${name} is provided by another script too")
    endif()
    list(APPEND provided "${name}")
    string(APPEND lines "package ifneeded ${name} ${version} [list CryptSource [file join $dir ${file}]]\n")
  endforeach()
endforeach()
file(WRITE "${OUTPUT}" ${lines})
