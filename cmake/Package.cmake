# Installation and packages.
#
# Linux: `cmake --install` and the Debian package put the staged tree under
# opt/rova of the prefix (bin/, tcl/, data/, as rova expects them), and
# beside it the launcher usr/bin/rova, the desktop entry and icon, the udev
# rule and the man pages. The prefix is the root of the file system the
# files go into: "/" for a real installation, any folder to look at them.
#
#   cmake --build --preset default --target package    # build/rova_<version>_amd64.deb
#
# Windows: the package is a zip of the staged tree (build-win/stage):
#
#   cmake --build --preset windows --target package    # build-win/rova-<version>-win32.zip

set(CPACK_PACKAGE_NAME rova)
set(CPACK_PACKAGE_VENDOR "Rova Instruments")
set(CPACK_PACKAGE_CONTACT "Rova Instruments <support@rova-instruments.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY rova)

if(WIN32)
  # The tree as staged, top folder rova-<version>-win32/.
  install(DIRECTORY "${ROVA_STAGE_DIR}/" DESTINATION . USE_SOURCE_PERMISSIONS)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
  return()
endif()

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "/" CACHE PATH "Root of the file system rova is installed into" FORCE)
endif()
set(ROVA_INSTALL_DIR opt/rova)
install(PROGRAMS "${ROVA_STAGE_DIR}/bin/rova" "${ROVA_STAGE_DIR}/bin/rova-protect"
        DESTINATION ${ROVA_INSTALL_DIR}/bin)
install(DIRECTORY "${ROVA_STAGE_DIR}/tcl" "${ROVA_STAGE_DIR}/data"
        DESTINATION ${ROVA_INSTALL_DIR}
        FILES_MATCHING PATTERN "*.tin" PATTERN "*.dt1" PATTERN "*.svg" PATTERN "*.md")
install(PROGRAMS "${CMAKE_CURRENT_SOURCE_DIR}/packaging/rova.sh" DESTINATION usr/bin RENAME rova)
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/packaging/rova.desktop" DESTINATION usr/share/applications)
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/resources/rova.svg"
        DESTINATION usr/share/icons/hicolor/scalable/apps)
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/packaging/70-rova-instrument.rules"
        DESTINATION lib/udev/rules.d)

# Debian keeps man pages compressed.
find_program(ROVA_GZIP gzip REQUIRED)
set(man_pages "")
foreach(page rova.1 rova-protect.1)
  set(compressed "${CMAKE_BINARY_DIR}/man/${page}.gz")
  add_custom_command(OUTPUT "${compressed}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/man"
    COMMAND "${ROVA_GZIP}" -9 -n -c "${CMAKE_CURRENT_SOURCE_DIR}/docs/man/${page}" > "${compressed}"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/docs/man/${page}"
    COMMENT "Compressing man page ${page}")
  list(APPEND man_pages "${compressed}")
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION usr/share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary is the first line of the description, this text the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "rova runs the dashboard of the RM-4 measuring instrument: live
readings with a strip chart, recording and CSV export, a service panel for
protocol commands, a device survey, a terrain view and desktop shortcuts.
Its Tcl/Tk scripts ship enciphered. The udev rule lets logged-in users open
the instrument.")
# dpkg-shlibdeps finds the libraries of the programs: libtcl8.6, libtk8.6
# (which bring the script libraries of Tcl and Tk), libhidapi-hidraw0 and
# the C++ runtime. The terrain view loads tkimg's DTED format at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libtk-img, tcllib")
# The udev rule takes effect without a replug.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_SOURCE_DIR}/packaging/postinst")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
