# Installation data: what the program finds in its own folder.
#   data/            files kept as they are (settings, help pages, news file, report project)
#   tools/datagen    draws the pictures, synthesises the two sounds and fills the
#                    price file at build time
# The target stavex_data keeps both, untouched, in STAVEX_INSTALL_DATA_DIR (the
# only source of the tests and of cmake --install), then gives the run folder
# STAVEX_PROGRAM_DIR beside the executable the files it does not have yet: what a
# run there wrote or changed (totals, settings, prices, downloads) stays its own.
# The sounds are compiled into stavex_gui as resources instead.
#
# Run as a script (cmake -DFROM=... -DTO=... -P cmake/data.cmake) it copies every
# file of FROM that TO lacks.
if(CMAKE_SCRIPT_MODE_FILE)
  file(GLOB_RECURSE files RELATIVE "${FROM}" "${FROM}/*")
  foreach(rel IN LISTS files)
    if(NOT EXISTS "${TO}/${rel}")
      get_filename_component(to_dir "${TO}/${rel}" DIRECTORY)
      file(COPY "${FROM}/${rel}" DESTINATION "${to_dir}")
    endif()
  endforeach()
  return()
endif()

file(GLOB stavex_datagen_sources CONFIGURE_DEPENDS
     "${PROJECT_SOURCE_DIR}/tools/datagen/*.cpp" "${PROJECT_SOURCE_DIR}/tools/datagen/*.h")
add_executable(stavex_datagen ${stavex_datagen_sources})
target_link_libraries(stavex_datagen PRIVATE Qt6::Gui)
target_compile_options(stavex_datagen PRIVATE ${STAVEX_WARNINGS})

set(stavex_generated_dir "${CMAKE_CURRENT_BINARY_DIR}/generated-data")
set(stavex_generated_sound_dir "${stavex_generated_dir}/sounds")
set(stavex_generated_files
    "picture/s_.jpg" "picture/c_.jpg"
    "picture/1K.ico" "picture/1M.ico" "picture/1C.ico" "picture/1L.ico" "picture/1F.ico"
    "picture/ok.bmp" "picture/dv.bmp"
    "picture/sx.jpg" "picture/sx-eng.jpg" "picture/sx11.jpg" "picture/sx11_eng.jpg"
    "strmat stavex va-zere")
set(stavex_generated_sounds
    "${stavex_generated_sound_dir}/XPMC.wav" "${stavex_generated_sound_dir}/PAYMENT.wav")

set(stavex_generated_outputs)
foreach(rel IN LISTS stavex_generated_files)
  list(APPEND stavex_generated_outputs "${stavex_generated_dir}/install/${rel}")
endforeach()

# Depending on the generator target reruns the command whenever the tool is rebuilt.
add_custom_command(
  OUTPUT ${stavex_generated_outputs} ${stavex_generated_sounds}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:stavex_datagen> "${stavex_generated_dir}/install" "${stavex_generated_sound_dir}"
  DEPENDS stavex_datagen
  COMMENT "Drawing pictures, sounds and price file of the installation"
  VERBATIM)

# Every file of data/ and every generated file gets its own copy rule, so a
# changed file is copied again and nothing else is touched.
file(GLOB_RECURSE stavex_static_data RELATIVE "${PROJECT_SOURCE_DIR}/data" CONFIGURE_DEPENDS
     "${PROJECT_SOURCE_DIR}/data/*")
set(stavex_program_data)
function(stavex_copy_into_install_data from rel)
  set(to "${STAVEX_INSTALL_DATA_DIR}/${rel}")
  get_filename_component(to_dir "${to}" DIRECTORY)
  add_custom_command(
    OUTPUT "${to}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${to_dir}"
    COMMAND ${CMAKE_COMMAND} -E copy "${from}" "${to}"
    DEPENDS "${from}"
    VERBATIM)
  set(stavex_program_data ${stavex_program_data} "${to}" PARENT_SCOPE)
endfunction()
foreach(rel IN LISTS stavex_static_data)
  stavex_copy_into_install_data("${PROJECT_SOURCE_DIR}/data/${rel}" "${rel}")
endforeach()
foreach(rel IN LISTS stavex_generated_files)
  stavex_copy_into_install_data("${stavex_generated_dir}/install/${rel}" "${rel}")
endforeach()

# Runs at every build and is quick: it only looks for files the run folder lacks.
add_custom_target(stavex_data ALL
  COMMAND "${CMAKE_COMMAND}" -DFROM=${STAVEX_INSTALL_DATA_DIR} -DTO=${STAVEX_PROGRAM_DIR}
          -P "${CMAKE_CURRENT_LIST_FILE}"
  DEPENDS ${stavex_program_data}
  COMMENT "Giving the run folder the installation files it lacks"
  VERBATIM)
add_dependencies(stavex-pro stavex_data)

# The sounds live inside the program ("XPMC" and "PAYMENT"). For a static library
# qt_add_resources makes an object library whose objects reach every executable
# linking stavex_gui, so the resources cannot be dropped by the linker.
set_source_files_properties(${stavex_generated_sounds} PROPERTIES GENERATED TRUE)
qt_add_resources(stavex_gui "sounds"
  PREFIX "/sounds"
  BASE "${stavex_generated_sound_dir}"
  FILES ${stavex_generated_sounds})
