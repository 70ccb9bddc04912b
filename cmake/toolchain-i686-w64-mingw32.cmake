# CMake toolchain for the 32-bit Windows build (i686-w64-mingw32) on Debian.
#
#   scripts/windows-deps            # builds Tcl/Tk/hidapi, writes build/windows-deps.env
#   cmake -S . -B build/win32 \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake
#
# The dependency prefix (Tcl, Tk, hidapi built by scripts/windows-deps) comes
# from, in this order: $ROVA_WIN_DEPS in the environment, -DROVA_WIN_DEPS=...
# (or the value cached before), or the ROVA_WIN_DEPS line of
# build/windows-deps.env.
#
# Compilers are the "posix" thread-model variants so that std::thread and
# friends work; the C/C++ runtimes (libgcc, libstdc++, winpthread) are linked
# statically unless ROVA_WIN_STATIC_RUNTIME is OFF, so the program needs no
# MinGW DLL beside it.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ROVA_WIN_HOST i686-w64-mingw32)

find_program(ROVA_WIN_CC NAMES ${ROVA_WIN_HOST}-gcc-posix ${ROVA_WIN_HOST}-gcc)
find_program(ROVA_WIN_CXX NAMES ${ROVA_WIN_HOST}-g++-posix ${ROVA_WIN_HOST}-g++)
find_program(ROVA_WIN_WINDRES NAMES ${ROVA_WIN_HOST}-windres)
if(NOT ROVA_WIN_CC OR NOT ROVA_WIN_CXX OR NOT ROVA_WIN_WINDRES)
  message(FATAL_ERROR "${ROVA_WIN_HOST} compilers not found: run scripts/windows-deps (installs mingw-w64)")
endif()
set(CMAKE_C_COMPILER ${ROVA_WIN_CC})
set(CMAKE_CXX_COMPILER ${ROVA_WIN_CXX})
set(CMAKE_RC_COMPILER ${ROVA_WIN_WINDRES})

# --- where the Windows dependencies live -----------------------------------
set(_rova_env_file "${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps.env")

# Reads VAR from build/windows-deps.env (lines: export VAR='value').
function(_rova_env_file_value var out)
  set(${out} "" PARENT_SCOPE)
  if(EXISTS "${_rova_env_file}")
    file(STRINGS "${_rova_env_file}" _lines REGEX "^(export )?${var}=")
    if(_lines)
      list(GET _lines 0 _line)
      string(REGEX REPLACE "^(export )?${var}=" "" _value "${_line}")
      string(REGEX REPLACE "^'(.*)'$" "\\1" _value "${_value}")
      set(${out} "${_value}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Sets the cache path CACHE_VAR from the environment variable VAR; without
# it, unless the cache has a value already, from VAR in
# build/windows-deps.env. The environment wins over the cache because
# scripts/windows-deps names a new prefix when its recipe or flags change,
# and a tree configured against the old one is to follow.
function(_rova_path_setting cache_var var doc)
  if(DEFINED ENV{${var}} AND NOT "$ENV{${var}}" STREQUAL "")
    set(_value "$ENV{${var}}")
  elseif(${cache_var})
    return()
  else()
    _rova_env_file_value(${var} _value)
  endif()
  if(NOT "${_value}" STREQUAL "${${cache_var}}")
    set(${cache_var} "${_value}" CACHE PATH "${doc}" FORCE)
  endif()
endfunction()

_rova_path_setting(ROVA_WIN_DEPS ROVA_WIN_DEPS
                   "Prefix holding the Windows builds of Tcl, Tk and hidapi (scripts/windows-deps)")
if(NOT ROVA_WIN_DEPS OR NOT EXISTS "${ROVA_WIN_DEPS}/include/tcl.h")
  message(FATAL_ERROR
    "ROVA_WIN_DEPS='${ROVA_WIN_DEPS}' is not a Windows deps prefix: run scripts/windows-deps "
    "and pass -DROVA_WIN_DEPS=... or source build/windows-deps.env")
endif()

# try_compile() projects re-read this file; hand them the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ROVA_WIN_DEPS ROVA_WIN_STATIC_RUNTIME)

set(CMAKE_FIND_ROOT_PATH "${ROVA_WIN_DEPS}" /usr/${ROVA_WIN_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config: only .pc files of the deps prefix, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${ROVA_WIN_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})

# --- runtime linkage --------------------------------------------------------
option(ROVA_WIN_STATIC_RUNTIME "Link libgcc, libstdc++ and winpthread statically" ON)
if(ROVA_WIN_STATIC_RUNTIME)
  # -static only affects libraries given as -lname (the MinGW runtime and
  # system import libraries); Tcl/Tk/hidapi are linked by full path to their
  # import libraries and stay DLLs.
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
  set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
endif()

# --- running the built programs (ctest, custom commands) under Wine --------
find_program(ROVA_WINE NAMES wine)
if(ROVA_WINE)
  # Unlike the deps prefix, a prefix once cached stays: the tests run in
  # private copies of it named by WINEPREFIX, and a build one of them starts
  # (the release target) must not make a copy that goes with the test the
  # tree's prefix.
  if(NOT ROVA_WINEPREFIX)
    _rova_path_setting(ROVA_WINEPREFIX WINEPREFIX "Wine prefix (win32) for running tests")
  endif()
  if(ROVA_WINEPREFIX)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEPREFIX=${ROVA_WINEPREFIX} WINEARCH=win32
            "WINEDLLOVERRIDES=mscoree=d\;mshtml=d\;winemenubuilder.exe=d"
            WINEDEBUG=-all ${ROVA_WINE})
  endif()
endif()
