# Builds rova's MSI installer from an operator's tree with msitools' wixl:
# packaging/windows/rova.wxs.in names the installation folder, the Start-menu
# shortcut and the upgrade rule; wixl-heat lists the files of each folder;
# msibuild then adds what wixl cannot write (cmake/scripts/MsiTables.cmake).
#
#   cmake -DROOT=TREE -DVERSION=X.Y.Z -DOUTPUT=FILE.msi [-DVENDOR=...]
#         [-DDESCRIPTION=...] [-DPRODUCT=rova] [-DSHORTCUT=rova]
#         [-DWIXL=wixl] [-DWIXL_HEAT=wixl-heat] [-DMSIBUILD=msibuild] [-DTCLSH=tclsh8.6]
#         -P MakeMsi.cmake
#
# PRODUCT names the product (its folder in Program Files, its entry in
# Programs and Features), SHORTCUT its Start-menu shortcut; both are rova,
# the dashboard's, unless given.
#
# TREE holds bin/, tcl/, lib/, data/, licenses/, policy/ and README.txt.

cmake_policy(VERSION 3.20)

foreach(required ROOT VERSION OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "MakeMsi: -D${required}=... is required")
  endif()
endforeach()
if(NOT DEFINED VENDOR)
  set(VENDOR "Rova Instruments")
endif()
if(NOT DEFINED DESCRIPTION)
  set(DESCRIPTION "Host of the instrument's operator dashboard")
endif()
if(NOT DEFINED PRODUCT)
  set(PRODUCT rova)
endif()
if(NOT DEFINED SHORTCUT)
  set(SHORTCUT "${PRODUCT}")
endif()
if(NOT DEFINED WIXL)
  find_program(WIXL wixl REQUIRED)
endif()
if(NOT DEFINED WIXL_HEAT)
  find_program(WIXL_HEAT wixl-heat REQUIRED)
endif()
if(NOT DEFINED MSIBUILD)
  find_program(MSIBUILD msibuild REQUIRED)
endif()
# The build machine's, which reads the programs' versions.
if(NOT DEFINED TCLSH)
  find_program(TCLSH NAMES tclsh8.6 tclsh REQUIRED)
endif()
include("${CMAKE_CURRENT_LIST_DIR}/MsiTables.cmake")

# One UpgradeCode for every version; one ProductCode for each version, the
# same in every build of it (a fresh one per build would let a rebuilt
# package of the same version install beside the first).
# Another product has an UpgradeCode of its own, made from its name, so
# that it neither replaces rova nor is replaced by it.
set(UPGRADE_CODE 61C68B9D-41A1-45DA-96D0-26986B8DB230)
if(NOT PRODUCT STREQUAL "rova")
  string(UUID UPGRADE_CODE NAMESPACE ${UPGRADE_CODE} NAME "product ${PRODUCT}" TYPE SHA1 UPPER)
endif()
string(UUID PRODUCT_CODE NAMESPACE ${UPGRADE_CODE} NAME "rova ${VERSION}" TYPE SHA1 UPPER)
# The record of the folder the product was installed into, one per product.
set(INSTALLDIR_COMPONENT 3F0B7C52-8E0B-4C8D-9B71-2A5C0E6D4F19)
if(NOT PRODUCT STREQUAL "rova")
  string(UUID INSTALLDIR_COMPONENT NAMESPACE ${UPGRADE_CODE} NAME "installation folder" TYPE SHA1 UPPER)
endif()
# The Start-menu shortcut's component, one per product.
string(UUID SHORTCUT_COMPONENT NAMESPACE ${UPGRADE_CODE} NAME "shortcut ${SHORTCUT}" TYPE SHA1 UPPER)
if(PRODUCT STREQUAL "rova" AND SHORTCUT STREQUAL "rova")
  set(SHORTCUT_COMPONENT E819E32A-2901-4C95-8998-698104E958C0)
  set(SHORTCUT_DESCRIPTION "rova instrument dashboard")
else()
  set(SHORTCUT_DESCRIPTION "${SHORTCUT}, run by rova")
endif()

get_filename_component(output "${OUTPUT}" ABSOLUTE)
set(work "${output}.wxs.d")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/../../packaging/windows/rova.wxs.in" "${work}/rova.wxs" @ONLY)

set(sources "${work}/rova.wxs")
# wixl takes the files' paths relative to where it runs: the tree.
set(defines "-D" "Root=.")
foreach(folder bin tcl lib data licenses policy)
  string(TOUPPER "${folder}" id)
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    message(FATAL_ERROR "MakeMsi: ${ROOT}/${folder} is missing")
  endif()
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*")
  list(SORT files)
  list(JOIN files "\n" listing)
  file(WRITE "${work}/${folder}.txt" "${listing}\n")
  execute_process(
    COMMAND "${WIXL_HEAT}" -p "${folder}/" --var "var.Dir_${folder}" --directory-ref "${id}DIR"
            --component-group "Files.${folder}"
    INPUT_FILE "${work}/${folder}.txt" OUTPUT_FILE "${work}/${folder}.wxs"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "MakeMsi: wixl-heat failed for ${folder}/")
  endif()
  list(APPEND sources "${work}/${folder}.wxs")
  list(APPEND defines "-D" "Dir_${folder}=${folder}")
endforeach()

execute_process(COMMAND "${WIXL}" -a x86 ${defines} -o "${output}" ${sources}
                WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "MakeMsi: wixl failed to build ${output}")
endif()
rova_msi_table_queries("${ROOT}" "${sources}" queries)
execute_process(COMMAND "${MSIBUILD}" "${output}" ${queries} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${output}")
  message(FATAL_ERROR "MakeMsi: msibuild could not complete the tables of ${output}")
endif()
file(REMOVE_RECURSE "${work}")
