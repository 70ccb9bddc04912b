# The MSI installer of the Windows build, made by `cpack` (the `package`
# target) beside the zips: CPack's External generator stages the operator's
# part of the installation, and cmake/cpack/CPackMsi.cmake hands that tree to
# cmake/scripts/MakeMsi.cmake, which runs msitools' wixl on it.
# Included by Package.cmake for Windows builds, before include(CPack).

find_program(ROVA_WIXL wixl)
find_program(ROVA_WIXL_HEAT wixl-heat)
if(NOT ROVA_WIXL OR NOT ROVA_WIXL_HEAT)
  message(FATAL_ERROR "the MSI installer needs wixl and wixl-heat (package wixl): run scripts/windows-deps")
endif()
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_COMPONENT_INSTALL ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/../cpack/CPackMsi.cmake")
# What the script needs from here (cpack hands it only CPACK_ variables).
set(CPACK_ROVA_MAKE_MSI "${CMAKE_CURRENT_LIST_DIR}/../scripts/MakeMsi.cmake")
set(CPACK_ROVA_WIXL "${ROVA_WIXL}")
set(CPACK_ROVA_WIXL_HEAT "${ROVA_WIXL_HEAT}")
set(CPACK_ROVA_DESCRIPTION "${PROJECT_DESCRIPTION}")
set(CPACK_ROVA_SHORTCUT "${ROVA_SHORTCUT_NAME}")
set(CPACK_ROVA_PACKAGE_TAG "${ROVA_PACKAGE_TAG}")
set(CPACK_ROVA_SIGN_DEFINES "${ROVA_SIGN_DEFINES}")
set(CPACK_ROVA_SIGN_SCRIPT "${ROVA_SIGN_SCRIPT}")
