# rova.exe's resources: the icon group APP (rendered from resources/rova.svg
# at 16, 32, 48 and 256 pixels by ImageMagick), the application manifest and
# the version block, compiled by windres from the configured resources/rova.rc.
#
#   rova_add_windows_resources(target)

set(ROVA_RESOURCES_DIR "${CMAKE_SOURCE_DIR}/resources")

# The real ImageMagick first, before any wrapper of the same name on PATH.
find_program(ROVA_IMAGEMAGICK_CONVERT NAMES convert HINTS /usr/bin)
if(NOT ROVA_IMAGEMAGICK_CONVERT)
  message(FATAL_ERROR "ImageMagick's convert is needed to render the icon (package imagemagick)")
endif()

function(rova_add_windows_resources target)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/resources")
  set(ROVA_ICON_FILE "${out}/rova.ico")
  set(ROVA_MANIFEST_FILE "${out}/rova.exe.manifest")
  set(ROVA_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(ROVA_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")

  add_custom_command(OUTPUT "${ROVA_ICON_FILE}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${out}"
    COMMAND "${ROVA_IMAGEMAGICK_CONVERT}" -background none -density 96
            "${ROVA_RESOURCES_DIR}/rova.svg"
            -define icon:auto-resize=256,48,32,16 "${ROVA_ICON_FILE}"
    DEPENDS "${ROVA_RESOURCES_DIR}/rova.svg"
    COMMENT "Rendering the application icon")
  add_custom_target(${target}_icon DEPENDS "${ROVA_ICON_FILE}")

  configure_file("${ROVA_RESOURCES_DIR}/rova.exe.manifest.in" "${ROVA_MANIFEST_FILE}" @ONLY)
  configure_file("${ROVA_RESOURCES_DIR}/rova.rc.in" "${out}/rova.rc" @ONLY)

  target_sources(${target} PRIVATE "${out}/rova.rc")
  set_source_files_properties("${out}/rova.rc" PROPERTIES
    OBJECT_DEPENDS "${ROVA_ICON_FILE};${ROVA_MANIFEST_FILE}")
  add_dependencies(${target} ${target}_icon)
endfunction()
