# Run by cpack's External generator (cmake/parts/Msi.cmake) once it has staged the
# installation: builds rova-<version>-win32.msi from the operator's part
# and signs it (cmake/scripts/SignFile.cmake).
# The tree is the component's folder, or the top folder within it.
file(GLOB_RECURSE readme "${CPACK_TEMPORARY_DIRECTORY}/operator/README.txt")
if(NOT readme)
  message(FATAL_ERROR "CPackMsi: cpack staged no operator tree under ${CPACK_TEMPORARY_DIRECTORY}/operator")
endif()
get_filename_component(tree "${readme}" DIRECTORY)
set(msi "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}${CPACK_ROVA_PACKAGE_TAG}-win32.msi")
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DROOT=${tree}" "-DVERSION=${CPACK_PACKAGE_VERSION}" "-DOUTPUT=${msi}.unsigned"
          "-DVENDOR=${CPACK_PACKAGE_VENDOR}" "-DDESCRIPTION=${CPACK_ROVA_DESCRIPTION}"
          "-DPRODUCT=${CPACK_PACKAGE_NAME}" "-DSHORTCUT=${CPACK_ROVA_SHORTCUT}"
          "-DWIXL=${CPACK_ROVA_WIXL}" "-DWIXL_HEAT=${CPACK_ROVA_WIXL_HEAT}" -P "${CPACK_ROVA_MAKE_MSI}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "CPackMsi: building ${msi} failed")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" ${CPACK_ROVA_SIGN_DEFINES} "-DUNSIGNED=${msi}.unsigned" "-DSIGNED=${msi}"
          -P "${CPACK_ROVA_SIGN_SCRIPT}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "CPackMsi: signing ${msi} failed")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
