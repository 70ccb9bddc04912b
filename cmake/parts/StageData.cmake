# Stages data/ of the tree a user gets: the product's icon (ROVA_PRODUCT_ICON)
# for the desktop entries and, for the dashboard, the sample terrain tile of
# its terrain view. The tile is made
# here with GDAL from the synthetic elevation model that data/terrain.tcl
# writes; without tclsh or gdal_translate the build goes on without it and
# the terrain view says that the tile is missing.

set(data_files "${ROVA_STAGE_DIR}/data/rova.svg")
add_custom_command(OUTPUT "${ROVA_STAGE_DIR}/data/rova.svg"
  COMMAND "${CMAKE_COMMAND}" -E copy "${ROVA_PRODUCT_ICON}" "${ROVA_STAGE_DIR}/data/rova.svg"
  DEPENDS "${ROVA_PRODUCT_ICON}"
  COMMENT "Staging data/rova.svg")

find_program(ROVA_DATA_TCLSH NAMES tclsh8.6 tclsh)
find_program(ROVA_GDAL_TRANSLATE gdal_translate)
if(NOT ROVA_DASHBOARD)
  # An application of one's own has no terrain view.
elseif(ROVA_DATA_TCLSH AND ROVA_GDAL_TRANSLATE)
  set(grid "${CMAKE_BINARY_DIR}/terrain/terrain.asc")
  set(tile "${ROVA_STAGE_DIR}/data/terrain.dt1")
  add_custom_command(OUTPUT "${grid}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/terrain"
    COMMAND "${ROVA_DATA_TCLSH}" "${CMAKE_CURRENT_SOURCE_DIR}/data/terrain.tcl" "${grid}"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/data/terrain.tcl"
    COMMENT "Writing the sample terrain's elevation model")
  # DTED posts are WGS84 positions; the grid carries no datum of its own.
  add_custom_command(OUTPUT "${tile}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${ROVA_STAGE_DIR}/data"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${tile}"
    COMMAND "${ROVA_GDAL_TRANSLATE}" -q -of DTED -a_srs EPSG:4326 -outsize 1201 1201 -r cubic
            "${grid}" "${tile}"
    DEPENDS "${grid}"
    COMMENT "Making data/terrain.dt1 with gdal_translate")
  list(APPEND data_files "${tile}")
else()
  message(STATUS "gdal_translate or tclsh not found: the staged tree gets no terrain tile")
endif()

add_custom_target(stage_data ALL DEPENDS ${data_files})
rova_record_staged(${data_files})
