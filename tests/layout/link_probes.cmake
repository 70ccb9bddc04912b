# Links each probe program (targets separated by |) in BUILD_DIR and reports
# every one that does not link, with the symbols the linker missed.
string(REPLACE "|" ";" targets "${TARGETS}")
foreach(target ${targets})
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${target}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(status EQUAL 0)
    message(STATUS "${target}: links with only the libraries below it")
  else()
    string(REGEX MATCHALL "undefined reference to [^\n]*" missing "${output}")
    list(REMOVE_DUPLICATES missing)
    string(REPLACE ";" "\n  " missing "${missing}")
    message(SEND_ERROR "${target}: needs more than the libraries below it:\n  ${missing}\n${output}")
  endif()
endforeach()
