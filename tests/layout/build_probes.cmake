# Builds each probe (target=header, separated by |) in BUILD_DIR and reports
# every probe that builds, or fails for any reason but its header not found.
string(REPLACE "|" ";" probes "${PROBES}")
foreach(probe ${probes})
  string(REPLACE "=" ";" parts "${probe}")
  list(GET parts 0 target)
  list(GET parts 1 header)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${target}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REPLACE "." "\\." pattern "${header}")
  if(status EQUAL 0)
    message(SEND_ERROR "${target}: \"${header}\" was found, though the layout keeps it out of reach")
  elseif(NOT output MATCHES "${pattern}[^\n]*(No such file or directory|file not found)")
    message(SEND_ERROR "${target}: failed for another reason than \"${header}\" not found:\n${output}")
  else()
    message(STATUS "${target}: \"${header}\" not found, as the layout intends")
  endif()
endforeach()
