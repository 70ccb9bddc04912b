# Reports every source file under ROOT's src/ and tools/ that knows which
# system it is built for without being named for it, and every file named
# for a system outside the folders that may hold one.
#
# A file knows its system when it includes a header that is neither the C++
# library's (<cstdio>, <string>) nor that of an outside library the layout
# names (<tcl.h>, <tk.h>, <hidapi.h>): a system header such as <windows.h>,
# <unistd.h> or <sys/stat.h>. No file asks for a system's macro (_WIN32,
# __linux__): the build picks the file for the system instead. Files named
# for their system (NAME_win32.*, NAME_posix.*) live in src/platform, in the
# host and the desktop subsystem (src/host, src/desktop) and beside the
# tools' entries (tools/), and a header named for a system is included only
# by files named for the same system.
file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/src/*.cpp" "${ROOT}/src/*.h" "${ROOT}/tools/*.cpp"
     "${ROOT}/tools/*.h")
set(system_macros "_WIN32|_WIN64|__linux__|__unix__|__APPLE__|_MSC_VER|__MINGW32__|__CYGWIN__")
foreach(source ${sources})
  get_filename_component(name "${source}" NAME_WE)
  file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  set(system_headers "")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
    if(header MATCHES "[./]" AND NOT header MATCHES "^(tcl|tk|hidapi)\\.h$")
      list(APPEND system_headers "<${header}>")
    endif()
  endforeach()
  string(REGEX MATCH "_(win32|posix)$" own_system "${name}")
  file(STRINGS "${ROOT}/${source}" own_includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*_(win32|posix)\\.h\"")
  foreach(line ${own_includes})
    string(REGEX REPLACE ".*\"([^\"]*)\".*" "\\1" header "${line}")
    string(REGEX MATCH "_(win32|posix)\\.h$" header_system "${header}")
    if(NOT header_system STREQUAL "${own_system}.h")
      message(SEND_ERROR "${source}: includes \"${header}\", which only a file named for its system may")
    endif()
  endforeach()
  file(STRINGS "${ROOT}/${source}" asks REGEX "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif).*(${system_macros})")
  if(asks)
    message(SEND_ERROR "${source}: asks which system it is built for (${asks}); the build picks a file "
                       "named for the system instead")
  endif()
  if(name MATCHES "_(win32|posix)$")
    if(NOT source MATCHES "^(src/platform|src/host|src/desktop|tools)/")
      message(SEND_ERROR "${source}: named for a system outside src/platform, src/host, src/desktop and tools/")
    endif()
  elseif(system_headers)
    string(REPLACE ";" " " system_headers "${system_headers}")
    message(SEND_ERROR "${source}: includes ${system_headers}, but only a file named for its system "
                       "(NAME_win32, NAME_posix) may")
  endif()
endforeach()
list(LENGTH sources count)
message(STATUS "${count} files of src/ and tools/ checked")
