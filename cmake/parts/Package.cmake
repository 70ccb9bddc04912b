# Installation and packages, in two parts:
#
#   operator   what an operator gets: the host, the protected scripts, the
#              data and the operator's documentation
#   developer  what a script author gets besides: rova-protect, which
#              enciphers scripts and deciphers them again, rova-plain, the
#              host built without protection, which runs plain scripts, their
#              man pages and the reference of the host's commands
#
# rova-protect undoes the protection of every shipped script, and rova-plain
# runs scripts in the clear, so they go only into the developer kit, never
# into an operator's package.
#
# Linux: `cmake --install` and the Debian packages put the staged tree under
# usr/lib/rova of the prefix (bin/, tcl/, data/, as rova expects them), and
# beside it the launcher usr/bin/rova, the desktop entry, the AppStream
# metadata, the icon, the udev rule and the man pages. The prefix is the root
# of the file system the files go into: "/" for a real installation, any
# folder to look at them.
#
#   cmake --build --preset default --target package
#     -> build/rova_<version>_amd64.deb, build/rova-dev_<version>_amd64.deb
#
# Windows: zips of the staged tree (build-win/stage) and an MSI installer of
# the operator's part (cmake/parts/Msi.cmake):
#
#   cmake --build --preset windows --target package
#     -> build-win/packages/testsigned/rova-<version>-testsigned-win32.zip,
#        .msi and rova-dev-<version>-testsigned-win32.zip with the build's
#        test certificate (cmake/parts/Signing.cmake); with a real one
#        build-win/packages/release/rova-<version>-win32.zip and the rest;
#   cmake --build --preset windows --target release
#     -> the same, and only with a real certificate and a time-stamp
#        server (cmake/parts/Release.cmake)

# The product: the dashboard, or an application of one's own, named by the
# build's settings (ROVA_PRODUCT_NAME and the others, docs/packaging.md).
# The developer kit is rova's, and goes only with the dashboard.
set(product "${ROVA_PRODUCT_NAME}")
set(CPACK_PACKAGE_NAME "${product}")
set(CPACK_PACKAGE_VENDOR "${ROVA_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${ROVA_VENDOR} <support@rova-instruments.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${ROVA_PRODUCT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${product}")
if(ROVA_DASHBOARD)
  set(CPACK_COMPONENTS_ALL operator developer)
else()
  set(CPACK_COMPONENTS_ALL operator)
endif()
set(developer_docs "${CMAKE_CURRENT_SOURCE_DIR}/docs/tutorial.md" "${CMAKE_CURRENT_SOURCE_DIR}/docs/commands.md"
    "${CMAKE_CURRENT_SOURCE_DIR}/docs/protecting.md" "${CMAKE_CURRENT_SOURCE_DIR}/docs/bad-input.md"
    "${CMAKE_CURRENT_SOURCE_DIR}/docs/instrument-protocol.md" "${CMAKE_CURRENT_SOURCE_DIR}/docs/simulator.md"
    "${CMAKE_CURRENT_SOURCE_DIR}/docs/packaging.md")

# Installs the staged files (as the stage records them, cmake/parts/Stage.cmake)
# whose paths in the stage match MATCHING and not EXCLUDING, each under
# DESTINATION at its path below the stage's folder FROM (the stage itself
# unless given), for COMPONENT; those of a bin/ folder as programs. What else
# the stage holds, left there by an earlier build, goes into no package.
function(rova_install_staged)
  cmake_parse_arguments(staged "" "FROM;MATCHING;EXCLUDING;DESTINATION;COMPONENT" "" ${ARGN})
  get_property(paths GLOBAL PROPERTY ROVA_STAGED_FILES)
  list(REMOVE_DUPLICATES paths)
  list(FILTER paths INCLUDE REGEX "${staged_MATCHING}")
  if(staged_EXCLUDING)
    list(FILTER paths EXCLUDE REGEX "${staged_EXCLUDING}")
  endif()
  set(folders "")
  foreach(path ${paths})
    get_filename_component(folder "${path}" DIRECTORY)
    # The stage's own top (README.txt) as ".", which a list keeps.
    if(folder STREQUAL "")
      set(folder .)
    endif()
    list(APPEND folders "${folder}")
    list(APPEND "files_in_${folder}" "${ROVA_STAGE_DIR}/${path}")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder ${folders})
    file(RELATIVE_PATH below "${ROVA_STAGE_DIR}/${staged_FROM}" "${ROVA_STAGE_DIR}/${folder}")
    set(kind FILES)
    if(folder MATCHES "(^|/)bin$")
      set(kind PROGRAMS)
    endif()
    install(${kind} ${files_in_${folder}} DESTINATION "${staged_DESTINATION}/${below}"
            COMPONENT ${staged_COMPONENT})
  endforeach()
endfunction()

if(WIN32)
  # The operator's tree is the staged tree without rova-protect, rova-plain,
  # the example and the simulator; the developer kit is those with their
  # documentation.
  set(developer_files "^(bin/rova-(protect|plain)[.]exe|examples/.*|sim/.*)$")
  rova_install_staged(MATCHING ".*" EXCLUDING "${developer_files}" DESTINATION . COMPONENT operator)
  rova_install_staged(MATCHING "${developer_files}" DESTINATION . COMPONENT developer)
  install(FILES ${developer_docs} "${CMAKE_CURRENT_SOURCE_DIR}/docs/man/rova-protect.1"
          "${CMAKE_CURRENT_SOURCE_DIR}/docs/man/rova-plain.1" DESTINATION docs COMPONENT developer)
  set(CPACK_GENERATOR ZIP External)
  set(CPACK_SYSTEM_NAME win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  # Signed with the build's throw-away certificate, each says so in its name.
  set(CPACK_ARCHIVE_OPERATOR_FILE_NAME "${product}-${ROVA_PRODUCT_VERSION}${ROVA_PACKAGE_TAG}-win32")
  set(CPACK_ARCHIVE_DEVELOPER_FILE_NAME "rova-dev-${PROJECT_VERSION}${ROVA_PACKAGE_TAG}-win32")
  # ... and lies in a folder of its own, never beside a release's.
  if(ROVA_TEST_SIGNED)
    set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages/testsigned")
  else()
    set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages/release")
  endif()
  set(CPACK_ROVA_INCOMPLETE_TREE "${ROVA_INCOMPLETE_TREE}")
  set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/../cpack/CPackOptions.cmake")
  include(Msi)
  include(CPack)
  include(Release)
  return()
endif()

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "/" CACHE PATH "Root of the file system rova is installed into" FORCE)
endif()
set(ROVA_INSTALL_DIR usr/lib/${product})
rova_install_staged(MATCHING "^(bin/rova|tcl/.*|data/.*)$" DESTINATION ${ROVA_INSTALL_DIR} COMPONENT operator)
# The launcher takes the product's folder from its own name.
install(PROGRAMS "${CMAKE_CURRENT_SOURCE_DIR}/packaging/rova.sh" DESTINATION usr/bin RENAME ${product}
        COMPONENT operator)
if(ROVA_DASHBOARD)
  install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/packaging/rova.desktop" DESTINATION usr/share/applications
          RENAME ${product}.desktop COMPONENT operator)
  install(FILES "${CMAKE_BINARY_DIR}/packaging/rova.metainfo.xml" DESTINATION usr/share/metainfo
          RENAME com.rova_instruments.rova.metainfo.xml COMPONENT operator)
else()
  configure_file("${CMAKE_CURRENT_SOURCE_DIR}/packaging/application.desktop.in"
                 "${CMAKE_BINARY_DIR}/packaging/${product}.desktop" @ONLY)
  install(FILES "${CMAKE_BINARY_DIR}/packaging/${product}.desktop" DESTINATION usr/share/applications
          COMPONENT operator)
endif()
install(FILES "${ROVA_PRODUCT_ICON}" DESTINATION usr/share/icons/hicolor/scalable/apps RENAME ${product}.svg
        COMPONENT operator)
# udev's folder on the release the package is made on: /lib/udev on Debian 12,
# as its udev.pc says; /usr/lib/udev on Debian 13, whose udev has no .pc and
# whose /lib is only an alias of /usr/lib.
pkg_get_variable(ROVA_UDEV_DIR udev udevdir)
if(NOT ROVA_UDEV_DIR)
  set(ROVA_UDEV_DIR /usr/lib/udev)
endif()
string(REGEX REPLACE "^/" "" udev_dir "${ROVA_UDEV_DIR}")
install(FILES "${CMAKE_BINARY_DIR}/packaging/70-rova-instrument.rules"
        DESTINATION "${udev_dir}/rules.d" RENAME 70-${product}-instrument.rules COMPONENT operator)
# The overrides name the package and its folder.
file(READ "${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/rova.lintian-overrides" overrides)
string(REPLACE "rova: executable-in-usr-lib [usr/lib/rova/" "${product}: executable-in-usr-lib [usr/lib/${product}/"
       overrides "${overrides}")
file(WRITE "${CMAKE_BINARY_DIR}/packaging/lintian-overrides" "${overrides}")
install(FILES "${CMAKE_BINARY_DIR}/packaging/lintian-overrides"
        DESTINATION usr/share/lintian/overrides RENAME ${product} COMPONENT operator)
rova_install_staged(FROM bin MATCHING "^bin/rova-protect$" DESTINATION usr/bin COMPONENT developer)
# rova-plain beside rova, so that both are started the same way: from the
# bin/ folder of an application's tree.
rova_install_staged(MATCHING "^bin/rova-plain$" DESTINATION ${ROVA_INSTALL_DIR} COMPONENT developer)
install(FILES ${developer_docs} DESTINATION usr/share/doc/rova-dev COMPONENT developer)
rova_install_staged(MATCHING "^examples/" DESTINATION usr/share/doc/rova-dev COMPONENT developer)
# The simulator, to preload into rova or rova-plain where no instrument is
# attached, with its scenarios.
rova_install_staged(MATCHING "^sim/[^/]+$" DESTINATION ${ROVA_INSTALL_DIR} COMPONENT developer)
rova_install_staged(FROM sim MATCHING "^sim/scenarios/" DESTINATION usr/share/doc/rova-dev COMPONENT developer)

# Debian keeps man pages and changelogs compressed, without time stamps.
find_program(ROVA_GZIP gzip REQUIRED)
set(compressed_files "")
function(rova_compressed source output)
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/compressed"
    COMMAND "${ROVA_GZIP}" -9 -n -c "${source}" > "${output}"
    DEPENDS "${source}"
    COMMENT "Compressing ${source}")
  set(compressed_files ${compressed_files} "${output}" PARENT_SCOPE)
endfunction()
foreach(page rova rova-protect rova-plain)
  rova_compressed("${CMAKE_CURRENT_SOURCE_DIR}/docs/man/${page}.1" "${CMAKE_BINARY_DIR}/compressed/${page}.1.gz")
endforeach()
rova_compressed("${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog"
                "${CMAKE_BINARY_DIR}/compressed/changelog.gz")
add_custom_target(compressed_docs ALL DEPENDS ${compressed_files})
if(ROVA_DASHBOARD)
  install(FILES "${CMAKE_BINARY_DIR}/compressed/rova.1.gz" DESTINATION usr/share/man/man1 COMPONENT operator)
endif()
install(FILES "${CMAKE_BINARY_DIR}/compressed/rova-protect.1.gz" "${CMAKE_BINARY_DIR}/compressed/rova-plain.1.gz"
        DESTINATION usr/share/man/man1 COMPONENT developer)
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/copyright"
              "${CMAKE_BINARY_DIR}/compressed/changelog.gz"
        DESTINATION usr/share/doc/${product} COMPONENT operator)
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/copyright"
              "${CMAKE_BINARY_DIR}/compressed/changelog.gz"
        DESTINATION usr/share/doc/rova-dev COMPONENT developer)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_OPERATOR_PACKAGE_NAME "${product}")
set(CPACK_DEBIAN_DEVELOPER_PACKAGE_NAME rova-dev)
set(CPACK_DEBIAN_DEVELOPER_PACKAGE_SECTION devel)
# The summary is the first line of the description, this text the rest.
if(ROVA_DASHBOARD)
  set(CPACK_COMPONENT_OPERATOR_DESCRIPTION "${PROJECT_DESCRIPTION}
rova runs the dashboard of the RM-4 measuring instrument: live readings
with a strip chart, recording and CSV export, a service panel for protocol
commands, a device survey, a terrain view and desktop shortcuts. Its Tcl/Tk
scripts ship enciphered. The udev rule lets logged-in users open the
instrument.")
else()
  set(CPACK_COMPONENT_OPERATOR_DESCRIPTION "${ROVA_DESKTOP_NAME}, an application of the rova instrument host
${product} is a Tcl/Tk application that rova, the host of the instrument's
dashboards, runs; its scripts ship enciphered. The udev rule lets
logged-in users open the instrument.")
endif()
set(CPACK_COMPONENT_DEVELOPER_DESCRIPTION "script author's kit of the rova instrument dashboard
rova-protect enciphers the Tcl/Tk scripts of a rova application into the
protected .tin files that rova loads, checks them and deciphers them
again. rova-plain is rova built without protection: it runs the plain
scripts, so an author edits and reruns without protecting, and runs an
application's test scripts. With them come their manual pages, the
reference of rova's host commands, the instrument's protocol and the
instrument simulator for machines without one. It
is for the people who write rova's scripts, not for the machines of the
operators.")
# dpkg-shlibdeps finds the libraries of the programs: libtcl8.6, libtk8.6
# (which bring the script libraries of Tcl and Tk), libhidapi-hidraw0 and
# the C++ runtime. The terrain view loads tkimg's DTED format at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_OPERATOR_PACKAGE_DEPENDS "libtk-img, tcllib")
# The kit's rova-plain lives in rova's tree and is tried against rova.
set(CPACK_DEBIAN_DEVELOPER_PACKAGE_DEPENDS "rova (= ${PROJECT_VERSION})")
# The udev rule takes effect without a replug, and goes when the package goes.
set(CPACK_DEBIAN_OPERATOR_PACKAGE_CONTROL_EXTRA
    "${CMAKE_CURRENT_SOURCE_DIR}/packaging/postinst" "${CMAKE_CURRENT_SOURCE_DIR}/packaging/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/../cpack/CPackOptions.cmake")
include(CPack)
