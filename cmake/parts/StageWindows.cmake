# The Windows part of the staged tree: beside bin/rova.exe the DLLs it loads
# (Tcl, Tk, zlib and the real hidapi, all from ROVA_WIN_DEPS, stripped of
# their debug sections and symbol tables, which Windows never reads, and
# signed like the programs), the script libraries Tcl and Tk look for in
# EXE_DIR/../lib, and at the top README.txt and licenses/ with the licence
# texts of the libraries the tree ships. The simulator's hidapi.dll is never
# staged: tests copy it over bin/hidapi.dll when they want it.
# Included by Stage.cmake when building for Windows; adds to `staged_files`.

set(ROVA_WIN_RUNTIME_DLLS tcl86.dll tk86.dll zlib1.dll hidapi.dll)
# Tcl's registry package, which the installation window asks for the
# user's folders, is a DLL of its own with its package index.
foreach(dll ${ROVA_WIN_RUNTIME_DLLS} ../lib/reg1.3/tclreg13.dll)
  get_filename_component(source "${ROVA_WIN_DEPS}/bin/${dll}" ABSOLUTE)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${source} is missing: run scripts/windows-deps")
  endif()
  file(RELATIVE_PATH path "${ROVA_WIN_DEPS}" "${source}")
  set(staged "${ROVA_STAGE_DIR}/${path}")
  rova_stage_binary("${source}" "${staged}" --strip-all commands)
  add_custom_command(OUTPUT "${staged}"
    ${commands}
    DEPENDS "${source}"
    COMMENT "Staging ${path}")
  list(APPEND staged_files "${staged}")
endforeach()
set(staged "${ROVA_STAGE_DIR}/lib/reg1.3/pkgIndex.tcl")
add_custom_command(OUTPUT "${staged}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${ROVA_WIN_DEPS}/lib/reg1.3/pkgIndex.tcl" "${staged}"
  DEPENDS "${ROVA_WIN_DEPS}/lib/reg1.3/pkgIndex.tcl"
  COMMENT "Staging lib/reg1.3/pkgIndex.tcl")
list(APPEND staged_files "${staged}")

# Script libraries: Tcl's (with its encodings and time zones), Tk's without
# its demos, and the Tcl modules (msgcat, tcltest, ...) of lib/tcl8.
# Stages the folder `source` whole as `staged`, but for the paths
# LEAVE_OUT names (relative to it, files or folders), once its files
# change; sets `stamp_var` to the file that marks it staged, and records
# the staged files.
function(rova_stage_folder source staged name stamp_var)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "LEAVE_OUT")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${source}/*")
  string(REPLACE "/" "-" stamp_name "${name}")
  set(stamp "${CMAKE_BINARY_DIR}/stage-stamps/${stamp_name}.stamp")
  set(commands
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${staged}"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${source}" "${staged}")
  foreach(path ${arg_LEAVE_OUT})
    list(APPEND commands COMMAND "${CMAKE_COMMAND}" -E rm -rf "${staged}/${path}")
  endforeach()
  add_custom_command(OUTPUT "${stamp}"
    ${commands}
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${files}
    COMMENT "Staging ${name}")
  set(kept "")
  foreach(file ${files})
    file(RELATIVE_PATH path "${source}" "${file}")
    set(left_out FALSE)
    foreach(out ${arg_LEAVE_OUT})
      string(FIND "${path}/" "${out}/" at)
      if(at EQUAL 0)
        set(left_out TRUE)
      endif()
    endforeach()
    if(NOT left_out)
      list(APPEND kept "${file}")
    endif()
  endforeach()
  rova_record_copied_folder("${source}" "${staged}" ${kept})
  set(${stamp_var} "${stamp}" PARENT_SCOPE)
endfunction()

foreach(library tcl8.6 tk8.6 tcl8)
  set(source "${ROVA_WIN_DEPS}/lib/${library}")
  if(NOT IS_DIRECTORY "${source}")
    message(FATAL_ERROR "${source} is missing: run scripts/windows-deps")
  endif()
  set(leave_out "")
  if(library STREQUAL "tk8.6")
    # The demos and the sample main program are for building wish, not for running.
    set(leave_out demos tkAppInit.c)
  endif()
  rova_stage_folder("${source}" "${ROVA_STAGE_DIR}/lib/${library}" lib/${library} stamp LEAVE_OUT ${leave_out})
  list(APPEND staged_files "${stamp}")
endforeach()

# tcllib whole (pure Tcl, from Debian's tcllib), as Debian's rova has it:
# lib/tcllib1.NN, whose package index finds every module of it (the
# dashboard uses sha256, which hashes the service PIN, and hook, through
# which its modules hear of each other's changes; an application of one's
# own may use any other, json or csv).
file(GLOB tcllib_dirs LIST_DIRECTORIES true /usr/share/tcltk/tcllib*)
list(FILTER tcllib_dirs INCLUDE REGEX "/tcllib[0-9.]+$")
if(tcllib_dirs)
  list(GET tcllib_dirs 0 tcllib_dir)
endif()
if(NOT tcllib_dirs OR NOT EXISTS "${tcllib_dir}/pkgIndex.tcl")
  message(FATAL_ERROR "tcllib is missing from /usr/share/tcltk: run scripts/deps (Debian's tcllib)")
endif()
get_filename_component(tcllib_name "${tcllib_dir}" NAME)
rova_stage_folder("${tcllib_dir}" "${ROVA_STAGE_DIR}/lib/${tcllib_name}" lib/${tcllib_name} stamp)
list(APPEND staged_files "${stamp}")

set(licenses "${ROVA_WIN_DEPS}/share/licenses")
if(NOT IS_DIRECTORY "${licenses}")
  message(FATAL_ERROR "${licenses} is missing: run scripts/windows-deps")
endif()
# .complete marks the cache's licences whole; it is no licence.
rova_stage_folder("${licenses}" "${ROVA_STAGE_DIR}/licenses" licenses stamp LEAVE_OUT .complete)
list(APPEND staged_files "${stamp}")
# tcllib comes from the build machine's Debian package, its licence with it.
set(tcllib_license "${ROVA_STAGE_DIR}/licenses/tcllib/copyright")
add_custom_command(OUTPUT "${tcllib_license}"
  COMMAND "${CMAKE_COMMAND}" -E copy /usr/share/doc/tcllib/copyright "${tcllib_license}"
  DEPENDS /usr/share/doc/tcllib/copyright "${stamp}"
  COMMENT "Staging licenses/tcllib")
list(APPEND staged_files "${tcllib_license}")

# The dashboard's README, or one for an application of one's own.
if(ROVA_DASHBOARD)
  set(readme "${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in")
else()
  set(readme "${CMAKE_SOURCE_DIR}/packaging/windows/application-README.txt.in")
endif()
configure_file("${readme}" "${ROVA_STAGE_DIR}/README.txt"
               @ONLY NEWLINE_STYLE CRLF)
rova_record_staged("${ROVA_STAGE_DIR}/README.txt")

# The administrative template of rova's Group Policy settings, for IT.
foreach(file rova.admx en-US/rova.adml)
  set(source "${CMAKE_SOURCE_DIR}/packaging/windows/policy/${file}")
  set(staged "${ROVA_STAGE_DIR}/policy/${file}")
  add_custom_command(OUTPUT "${staged}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${staged}"
    DEPENDS "${source}"
    COMMENT "Staging policy/${file}")
  list(APPEND staged_files "${staged}")
endforeach()

# tkimg's img::base and img::dted, for the terrain view, when scripts/windows-deps
# could build them (it needs TkImg's source tarball): lib/tkimg1.4.16 and
# lib/tkimgdted1.4.16, where Tcl finds packages, each DLL stripped and signed
# like the others beside its package index, and the licence.
set(tkimg "${ROVA_WIN_DEPS}/tkimg")
if(EXISTS "${tkimg}/.rova-tkimg-complete")
  foreach(file tkimg1.4.16/tkimg1416.dll tkimg1.4.16/pkgIndex.tcl
               tkimgdted1.4.16/tkimgdted1416.dll tkimgdted1.4.16/pkgIndex.tcl)
    set(source "${tkimg}/lib/${file}")
    set(staged "${ROVA_STAGE_DIR}/lib/${file}")
    if(file MATCHES "[.]dll$")
      rova_stage_binary("${source}" "${staged}" --strip-all commands)
    else()
      set(commands COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${staged}")
    endif()
    add_custom_command(OUTPUT "${staged}"
      ${commands}
      DEPENDS "${source}"
      COMMENT "Staging lib/${file}")
    list(APPEND staged_files "${staged}")
  endforeach()
  # After licenses/, which is staged afresh whole.
  set(staged "${ROVA_STAGE_DIR}/licenses/tkimg/license.terms")
  add_custom_command(OUTPUT "${staged}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${tkimg}/share/licenses/tkimg/license.terms" "${staged}"
    DEPENDS "${tkimg}/share/licenses/tkimg/license.terms" "${CMAKE_BINARY_DIR}/stage-stamps/licenses.stamp"
    COMMENT "Staging licenses/tkimg")
  list(APPEND staged_files "${staged}")
else()
  # A tree without it is no tree the packages may ship: `package` and
  # `release` refuse it (cmake/cpack/CPackOptions.cmake, cmake/parts/Release.cmake).
  file(STRINGS "${CMAKE_SOURCE_DIR}/scripts/windows/build-tkimg" pins REGEX "^(version|sha256)=")
  list(TRANSFORM pins REPLACE "^[a-z0-9]+=" "")
  list(GET pins 0 tkimg_version)
  list(GET pins 1 tkimg_sha256)
  set(ROVA_INCOMPLETE_TREE
      "the Windows tree has no tkimg (img::dted, the terrain view's DTED format): ${tkimg} holds no build of it. "
      "Put TkImg ${tkimg_version}'s source tarball tkimg-${tkimg_version}.tar.xz (SHA-256 ${tkimg_sha256}) "
      "in the folder ROVA_VENDOR_DIR names, or in ../shared/vendor beside the checkout, "
      "and run scripts/windows-build again")
  string(CONCAT ROVA_INCOMPLETE_TREE ${ROVA_INCOMPLETE_TREE})
  message(WARNING "${ROVA_INCOMPLETE_TREE}; until then no package is made of it")
endif()

# The icon file of rova.exe's icon group APP, which the dashboard sets as
# the icon of all its windows: data/rova.ico.
set(icon "${CMAKE_BINARY_DIR}/src/resources/rova.ico")
set(staged "${ROVA_STAGE_DIR}/data/rova.ico")
add_custom_command(OUTPUT "${staged}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${icon}" "${staged}"
  DEPENDS rova_icon "${icon}"
  COMMENT "Staging data/rova.ico")
list(APPEND staged_files "${staged}")
