# Reports every file of ROOT's cmake/ that is not of the kind its folder
# holds (docs/development.md):
#
#   cmake/*.cmake     modules of functions: including one defines its
#                     functions and makes nothing. Each is included here in
#                     script mode, where a target, a rule or a compile option
#                     cannot be made, so a module that makes one when it is
#                     included fails (the toolchain file is no module);
#   cmake/scripts/    scripts run with `cmake -P`: each says at its top how it
#                     is run (`-P NAME`), or is included by one that does.
#
#   cmake -DROOT=TREE -DWORK=FOLDER -P build_files.cmake
file(REMOVE_RECURSE "${WORK}")
file(GLOB modules RELATIVE "${ROOT}/cmake" "${ROOT}/cmake/*.cmake")
list(FILTER modules EXCLUDE REGEX "^toolchain-")
foreach(module ${modules})
  set(probe "${WORK}/include-${module}")
  file(WRITE "${probe}" "list(APPEND CMAKE_MODULE_PATH \"${ROOT}/cmake\")\ninclude(\"${ROOT}/cmake/${module}\")\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -P "${probe}" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE error)
  if(failed)
    string(REGEX REPLACE "\n+" " " error "${error}")
    message(SEND_ERROR "cmake/${module}: makes something when it is included, so it belongs in cmake/parts/ "
                       "(included in script mode: ${error})")
  endif()
endforeach()

file(GLOB scripts RELATIVE "${ROOT}/cmake/scripts" "${ROOT}/cmake/scripts/*.cmake")
foreach(script ${scripts})
  file(STRINGS "${ROOT}/cmake/scripts/${script}" header REGEX "^#")
  string(FIND "${header}" "-P ${script}" usage)
  set(includers "")
  foreach(other ${scripts})
    file(STRINGS "${ROOT}/cmake/scripts/${other}" includes REGEX "^include\\(.*/${script}\"?\\)")
    if(includes)
      list(APPEND includers "${other}")
    endif()
  endforeach()
  if(usage LESS 0 AND NOT includers)
    message(SEND_ERROR "cmake/scripts/${script}: says at its top no '-P ${script}' line of how it is run, "
                       "and no script of cmake/scripts/ includes it")
  endif()
endforeach()
