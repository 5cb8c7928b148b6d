# cmake --install: the program folder (the executable and the installation data
# beside it) to <prefix>/share/stavex-pro, a menu entry to
# <prefix>/share/applications and the icon to <prefix>/share/icons/hicolor. The
# default prefix is ~/.local, the user's own folders, where the program may write
# the files it keeps beside itself; another prefix is the user's choice
# (cmake --install build --prefix /some/where).
#
# Run as a script (cmake -DBUILD_DIR=... -P cmake/install.cmake) it installs that
# build into a scratch prefix and checks the result: the test desktop_install.
set(STAVEX_INSTALL_FOLDER "share/stavex-pro")

if(CMAKE_SCRIPT_MODE_FILE)
  string(RANDOM LENGTH 8 tag)
  set(prefix "${BUILD_DIR}/install-check-${tag}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                  RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "cmake --install failed")
  endif()
  set(entry "${prefix}/share/applications/stavex-pro.desktop")
  foreach(f "${prefix}/${STAVEX_INSTALL_FOLDER}/stavex-pro" "${prefix}/${STAVEX_INSTALL_FOLDER}/stavex.ini"
            "${prefix}/${STAVEX_INSTALL_FOLDER}/libstavex-printing.so"
            "${prefix}/${STAVEX_INSTALL_FOLDER}/libstavex-sound.so"
            "${prefix}/share/icons/hicolor/scalable/apps/stavex-pro.svg" "${entry}")
    if(NOT EXISTS "${f}")
      file(REMOVE_RECURSE "${prefix}")
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
  file(STRINGS "${entry}" exec_line REGEX "^Exec=")
  execute_process(COMMAND desktop-file-validate "${entry}" RESULT_VARIABLE invalid)
  file(REMOVE_RECURSE "${prefix}")
  if(NOT exec_line STREQUAL "Exec=\"${prefix}/${STAVEX_INSTALL_FOLDER}/stavex-pro\"")
    message(FATAL_ERROR "the menu entry starts ${exec_line}")
  endif()
  if(invalid)
    message(FATAL_ERROR "desktop-file-validate refused the menu entry")
  endif()
  message(STATUS "installed program folder, menu entry and icon are sound")
  return()
endif()

# The printing and sound modules go beside the executable, which loads them from
# its own folder when it first prints or plays a sound.
install(TARGETS stavex-pro stavex-printing stavex-sound
        RUNTIME DESTINATION "${STAVEX_INSTALL_FOLDER}" LIBRARY DESTINATION "${STAVEX_INSTALL_FOLDER}")
# data/desktop reaches the program folder with the rest of data/; it is installed
# to the menu and icon folders instead.
install(DIRECTORY "${STAVEX_PROGRAM_DIR}/" DESTINATION "${STAVEX_INSTALL_FOLDER}"
        PATTERN "stavex-pro" EXCLUDE PATTERN "*.so" EXCLUDE PATTERN "desktop" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/data/desktop/stavex-pro.svg"
        DESTINATION "share/icons/hicolor/scalable/apps")

# The menu entry names the executable by its full path, which is known only when
# installing (the prefix may be given then), so the install step writes it.
install(CODE "
  set(STAVEX_FOLDER \"\${CMAKE_INSTALL_PREFIX}/${STAVEX_INSTALL_FOLDER}\")
  set(STAVEX_EXECUTABLE \"\${STAVEX_FOLDER}/stavex-pro\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/stavex-pro.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/data/desktop/stavex-pro.desktop.in\" \"\${entry}\" @ONLY)
  find_program(update_menu update-desktop-database)
  if(update_menu AND \"\$ENV{DESTDIR}\" STREQUAL \"\")
    execute_process(COMMAND \"\${update_menu}\" \"\${CMAKE_INSTALL_PREFIX}/share/applications\"
                    OUTPUT_QUIET ERROR_QUIET)
  endif()
")

if(STAVEX_BUILD_TESTS AND NOT STAVEX_FUZZ)
  add_test(NAME desktop_install
           COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${PROJECT_BINARY_DIR}
                   -P "${CMAKE_CURRENT_LIST_DIR}/install.cmake")
endif()
