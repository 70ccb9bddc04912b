# Stages the tree a user gets: bin/ with the programs (stripped, so no symbol
# names the host's commands, and without the compiler's .comment and .note
# sections), the operator guide, and examples/ with the sources of the script
# author's example application. tcl/, the application's protected scripts
# and their package index, is staged by app/CMakeLists.txt.
# rova runs from bin/, where the launch lines' ../tcl/ paths lead to tcl/.

# Every file the build stages is recorded by its path in the stage (the
# global property ROVA_STAGED_FILES): the packages install those by name
# (cmake/parts/Package.cmake), so that a file the stage holds from an
# earlier build, of a script since renamed, ships in none of them.
# Files outside the stage (the stamps of folders staged whole) are passed over.
function(rova_record_staged)
  set(paths "")
  foreach(file ${ARGN})
    string(FIND "${file}" "${ROVA_STAGE_DIR}/" at)
    if(at EQUAL 0)
      file(RELATIVE_PATH path "${ROVA_STAGE_DIR}" "${file}")
      list(APPEND paths "${path}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ROVA_STAGED_FILES ${paths})
endfunction()
# Records the files of `files`, which are in the folder `source`, copied
# whole to the folder `staged` of the stage.
function(rova_record_copied_folder source staged)
  set(copies "")
  foreach(file ${ARGN})
    file(RELATIVE_PATH path "${source}" "${file}")
    list(APPEND copies "${staged}/${path}")
  endforeach()
  rova_record_staged(${copies})
endfunction()

# Windows programs and DLLs are signed as they are staged (cmake/parts/Signing.cmake).
if(WIN32)
  include(Signing)
endif()
# Sets `out` to the commands that strip `source` (with `strip_options`)
# into `staged`, signing it on Windows.
function(rova_stage_binary source staged strip_options out)
  get_filename_component(folder "${staged}" DIRECTORY)
  set(commands COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}")
  if(WIN32)
    rova_sign_commands("${staged}.unsigned" "${staged}" sign)
    list(APPEND commands COMMAND "${CMAKE_STRIP}" ${strip_options} -o "${staged}.unsigned" "${source}" ${sign})
  else()
    list(APPEND commands COMMAND "${CMAKE_STRIP}" ${strip_options} -o "${staged}" "${source}")
  endif()
  set(${out} ${commands} PARENT_SCOPE)
endfunction()

set(staged_files "")
foreach(program rova rova-plain rova-protect)
  set(staged "${ROVA_STAGE_DIR}/bin/${program}${CMAKE_EXECUTABLE_SUFFIX}")
  rova_stage_binary("$<TARGET_FILE:${program}>" "${staged}" "-R;.comment;-R;.note" commands)
  add_custom_command(OUTPUT "${staged}"
    ${commands}
    DEPENDS ${program}
    COMMENT "Staging bin/${program}")
  list(APPEND staged_files "${staged}")
endforeach()

# The operator guide, which the dashboard's Help menu shows.
if(ROVA_DASHBOARD)
  set(staged "${ROVA_STAGE_DIR}/data/operator.md")
  add_custom_command(OUTPUT "${staged}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_CURRENT_SOURCE_DIR}/docs/operator.md" "${staged}"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/docs/operator.md"
    COMMENT "Staging data/operator.md")
  list(APPEND staged_files "${staged}")
  # And its pictures, which the Help window shows with it.
  file(GLOB guide_images CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/docs/images/*.png")
  foreach(image ${guide_images})
    get_filename_component(name "${image}" NAME)
    set(staged "${ROVA_STAGE_DIR}/data/images/${name}")
    add_custom_command(OUTPUT "${staged}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${image}" "${staged}"
      DEPENDS "${image}"
      COMMENT "Staging data/images/${name}")
    list(APPEND staged_files "${staged}")
  endforeach()
endif()

# The script author's example application, as its sources (developer kit only).
file(GLOB_RECURSE example_files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/examples"
     "${CMAKE_CURRENT_SOURCE_DIR}/examples/*")
foreach(file ${example_files})
  set(staged "${ROVA_STAGE_DIR}/examples/${file}")
  add_custom_command(OUTPUT "${staged}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_CURRENT_SOURCE_DIR}/examples/${file}" "${staged}"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/examples/${file}"
    COMMENT "Staging examples/${file}")
  list(APPEND staged_files "${staged}")
endforeach()

# The instrument simulator, for a script author without an instrument
# (developer kit only): sim/ with the library (Linux: librova-sim.so, to
# preload; Windows: hidapi.dll, to put beside rova.exe) and its scenarios.
if(TARGET rova_sim)
  get_target_property(sim_name rova_sim OUTPUT_NAME)
  set(sim_name "${CMAKE_SHARED_LIBRARY_PREFIX}${sim_name}${CMAKE_SHARED_LIBRARY_SUFFIX}")
  if(WIN32)
    set(sim_name hidapi.dll)
  endif()
  set(staged "${ROVA_STAGE_DIR}/sim/${sim_name}")
  rova_stage_binary("$<TARGET_FILE:rova_sim>" "${staged}" "-R;.comment;-R;.note" commands)
  add_custom_command(OUTPUT "${staged}"
    ${commands}
    DEPENDS rova_sim
    COMMENT "Staging sim/${sim_name}")
  list(APPEND staged_files "${staged}")
  file(GLOB scenarios CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/sim/scenarios/*.scenario")
  foreach(scenario ${scenarios})
    get_filename_component(name "${scenario}" NAME)
    set(staged "${ROVA_STAGE_DIR}/sim/scenarios/${name}")
    add_custom_command(OUTPUT "${staged}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${scenario}" "${staged}"
      DEPENDS "${scenario}"
      COMMENT "Staging sim/scenarios/${name}")
    list(APPEND staged_files "${staged}")
  endforeach()
endif()

if(WIN32)
  include(StageWindows)
endif()

add_custom_target(stage ALL DEPENDS ${staged_files})
rova_record_staged(${staged_files})
