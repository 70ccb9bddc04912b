# The resources of rova.exe and rova-plain.exe: the icon group APP (rendered
# from the product's icon, ROVA_PRODUCT_ICON, resources/rova.svg unless set,
# at 16, 32, 48 and 256 pixels by ImageMagick), the application manifest and
# the version block, compiled by windres from resources/rova.rc.in, configured
# for each program.
#
#   rova_add_windows_resources(target)

set(ROVA_RESOURCES_DIR "${CMAKE_SOURCE_DIR}/resources")

# The real ImageMagick first, before any wrapper of the same name on PATH.
find_program(ROVA_IMAGEMAGICK_CONVERT NAMES convert HINTS /usr/bin)
if(NOT ROVA_IMAGEMAGICK_CONVERT)
  message(FATAL_ERROR "ImageMagick's convert is needed to render the icon (package imagemagick)")
endif()

# The icon and the manifest are one for every program; the version block
# names each program.
set(ROVA_RESOURCES_OUT "${CMAKE_CURRENT_BINARY_DIR}/resources")
set(ROVA_ICON_FILE "${ROVA_RESOURCES_OUT}/rova.ico")
set(ROVA_MANIFEST_FILE "${ROVA_RESOURCES_OUT}/rova.exe.manifest")
set(ROVA_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(ROVA_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
add_custom_command(OUTPUT "${ROVA_ICON_FILE}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${ROVA_RESOURCES_OUT}"
  COMMAND "${ROVA_IMAGEMAGICK_CONVERT}" -background none -density 96
          "${ROVA_PRODUCT_ICON}"
          -define icon:auto-resize=256,48,32,16 "${ROVA_ICON_FILE}"
  DEPENDS "${ROVA_PRODUCT_ICON}"
  COMMENT "Rendering the application icon")
add_custom_target(rova_icon DEPENDS "${ROVA_ICON_FILE}")
configure_file("${ROVA_RESOURCES_DIR}/rova.exe.manifest.in" "${ROVA_MANIFEST_FILE}" @ONLY)

function(rova_add_windows_resources target)
  set(ROVA_PROGRAM "${target}")
  set(rc "${ROVA_RESOURCES_OUT}/${target}.rc")
  configure_file("${ROVA_RESOURCES_DIR}/rova.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${ROVA_ICON_FILE};${ROVA_MANIFEST_FILE}")
  add_dependencies(${target} rova_icon)
endfunction()
