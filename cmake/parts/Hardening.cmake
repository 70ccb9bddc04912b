# Hardening of the programs and libraries the build makes.
#
# Linux: Debian's hardening flags, as dpkg-buildflags gives them with every
# hardening feature on: fortified C library calls, a stack protector, format
# checks, and a read-only GOT bound at start (relro, bindnow). Debian's
# compiler makes position-independent executables by itself.
#
# The sanitizer and fuzz presets turn this off, since _FORTIFY_SOURCE's
# checks and the sanitizers' interceptors get in each other's way.
#
# Windows (mingw-w64), always: the flags of cmake/windows-hardening.env, the
# same as for the libraries that scripts/windows-deps builds. Only C and C++
# take them, not the resource compiler.

find_program(ROVA_DPKG_BUILDFLAGS dpkg-buildflags)
if(ROVA_DPKG_BUILDFLAGS AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  set(hardening_default ON)
else()
  set(hardening_default OFF)
endif()
option(ROVA_HARDENING "Build with the hardening flags of dpkg-buildflags (Linux)" ${hardening_default})

# Reads NAME='value' from cmake/windows-hardening.env into a list.
function(rova_windows_hardening_flags name out)
  file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../windows-hardening.env" lines REGEX "^${name}=")
  if(NOT lines)
    message(FATAL_ERROR "cmake/windows-hardening.env has no ${name}")
  endif()
  string(REGEX REPLACE "^${name}='(.*)'$" "\\1" flags "${lines}")
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(WIN32)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/../windows-hardening.env")
  rova_windows_hardening_flags(ROVA_WIN_HARDENING_CFLAGS hardening_compile)
  rova_windows_hardening_flags(ROVA_WIN_HARDENING_LDFLAGS hardening_link)
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${hardening_compile}>")
  add_link_options(${hardening_link})
elseif(ROVA_HARDENING)
  if(NOT ROVA_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "ROVA_HARDENING needs dpkg-buildflags (package dpkg-dev)")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS CFLAGS LDFLAGS)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              "${ROVA_DPKG_BUILDFLAGS}" --get ${kind}
      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type chooses optimisation and debug information.
    list(FILTER flags EXCLUDE REGEX "^-(O[0-9s]?|g)$")
    set(hardening_${kind} ${flags})
  endforeach()
  add_compile_options(${hardening_CPPFLAGS}
                      "$<$<COMPILE_LANGUAGE:CXX>:${hardening_CXXFLAGS}>"
                      "$<$<COMPILE_LANGUAGE:C>:${hardening_CFLAGS}>")
  add_link_options(${hardening_LDFLAGS})
endif()
