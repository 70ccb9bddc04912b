# What the tests of a Windows build need to run the staged rova.exe under
# Wine: the Wine runner, the program's name, the platform the scripts must
# see, the build machine's rova-protect, the Wine prefix and the Linux stage
# (for protected scripts made by one build and read by the other).
# Sets ROVA_WINDOWS_TEST_ENVIRONMENT, a list of NAME=value.

if(NOT ROVA_PROTECT_EXECUTABLE)
  message(FATAL_ERROR "the Windows tests need ROVA_PROTECT_EXECUTABLE (a rova-protect of the build machine)")
endif()
get_filename_component(_rova_native_stage "${ROVA_PROTECT_EXECUTABLE}" DIRECTORY)
get_filename_component(_rova_native_stage "${_rova_native_stage}" DIRECTORY)

set(ROVA_WINDOWS_TEST_ENVIRONMENT
  "ROVA_STAGE=${ROVA_STAGE_DIR}"
  "ROVA_EXE=rova.exe"
  "ROVA_EXPECT_LINUX=0"
  "ROVA_RUNNER=${CMAKE_SOURCE_DIR}/tests/windows/wine-run"
  "ROVA_PROTECT=${ROVA_PROTECT_EXECUTABLE}"
  "ROVA_NATIVE_STAGE=${_rova_native_stage}")
if(NOT ROVA_WINEPREFIX)
  message(FATAL_ERROR "the Windows tests need ROVA_WINEPREFIX, the win32 Wine prefix of scripts/windows-deps")
endif()
# Each test file runs Wine in a private copy of the prefix (tests/windows/wine-prefix).
list(APPEND ROVA_WINDOWS_TEST_ENVIRONMENT
  "WINEPREFIX=${ROVA_WINEPREFIX}" "WINEARCH=win32" "WINEDEBUG=-all" "ROVA_WINE_PRIVATE=1")
