# cmake --install: the program folder (the executable and the installation data
# beside it) to <prefix>/share/stavex-pro, a menu entry to
# <prefix>/share/applications and the icon to <prefix>/share/icons/hicolor. The
# default prefix is ~/.local, the user's own folders, where the program may write
# the files it keeps beside itself; another prefix is the user's choice
# (cmake --install build --prefix /some/where).
#
# Only the installation data as the build made it is installed, never what a run
# left in build/program. Installing over an earlier installation keeps the files
# the user changes there: the price file, the settings and the saved total.
#
# Run as a script (cmake -DBUILD_DIR=... -P cmake/install.cmake) it installs that
# build into a scratch prefix and checks the result: the test desktop_install.
# With -DCHECK=package it builds the Debian package with cpack and checks its
# contents: the test debian_package.
set(STAVEX_INSTALL_FOLDER "share/stavex-pro")
set(STAVEX_USER_FILES "strmat stavex va-zere" "stavex.ini" "rezsave.txt")

if(CMAKE_SCRIPT_MODE_FILE AND CHECK STREQUAL "package")
  find_program(dpkg_deb dpkg-deb)
  if(NOT dpkg_deb)
    message(STATUS "dpkg-deb is missing: no Debian package to check")
    return()
  endif()
  string(RANDOM LENGTH 8 tag)
  set(scratch "${BUILD_DIR}/package-check-${tag}")
  execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake"
                          -B "${scratch}"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(GLOB debs "${scratch}/*.deb")
  if(failed OR NOT debs)
    file(REMOVE_RECURSE "${scratch}")
    message(FATAL_ERROR "cpack -G DEB failed: ${out}")
  endif()
  execute_process(COMMAND "${dpkg_deb}" --contents ${debs} OUTPUT_VARIABLE contents)
  file(REMOVE_RECURSE "${scratch}")
  foreach(f "/usr/${STAVEX_INSTALL_FOLDER}/stavex-pro" "/usr/${STAVEX_INSTALL_FOLDER}/stavex.ini"
            "/usr/${STAVEX_INSTALL_FOLDER}/libstavex-printing.so"
            "/usr/share/applications/stavex-pro.desktop"
            "/usr/share/icons/hicolor/scalable/apps/stavex-pro.svg"
            "/usr/share/mime/packages/stavex-pro-job.xml")
    string(FIND "${contents}" ".${f}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the package lacks ${f}:\n${contents}")
    endif()
  endforeach()
  message(STATUS "the Debian package holds the program, its menu entry, its icon and its job file type")
  return()
endif()

if(CMAKE_SCRIPT_MODE_FILE)
  string(RANDOM LENGTH 8 tag)
  set(prefix "${BUILD_DIR}/install-check-${tag}")
  set(folder "${prefix}/${STAVEX_INSTALL_FOLDER}")
  # What a run leaves in the run folder must not be installed.
  set(run_file "${BUILD_DIR}/program/left-by-a-run-${tag}.txt")
  file(WRITE "${run_file}" "not installation data")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                  RESULT_VARIABLE failed OUTPUT_QUIET)
  file(REMOVE "${run_file}")
  if(failed)
    message(FATAL_ERROR "cmake --install failed")
  endif()
  set(entry "${prefix}/share/applications/stavex-pro.desktop")
  set(mime "${prefix}/share/mime/packages/stavex-pro-job.xml")
  foreach(f "${folder}/stavex-pro" "${folder}/stavex.ini" "${folder}/strmat stavex va-zere"
            "${folder}/libstavex-printing.so" "${folder}/libstavex-sound.so"
            "${prefix}/share/icons/hicolor/scalable/apps/stavex-pro.svg" "${entry}" "${mime}")
    if(NOT EXISTS "${f}")
      file(REMOVE_RECURSE "${prefix}")
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
  if(EXISTS "${folder}/left-by-a-run-${tag}.txt")
    file(REMOVE_RECURSE "${prefix}")
    message(FATAL_ERROR "a file of the run folder was installed")
  endif()
  file(STRINGS "${entry}" exec_line REGEX "^Exec=")
  file(STRINGS "${entry}" mime_line REGEX "^MimeType=")
  execute_process(COMMAND desktop-file-validate "${entry}" RESULT_VARIABLE invalid)
  # The job file type: a well-formed shared-mime-info file that names the type
  # and its pattern, and the database made from it where the tool is there.
  find_program(xmllint xmllint)
  set(mime_invalid FALSE)
  if(xmllint)
    execute_process(COMMAND "${xmllint}" --noout "${mime}" RESULT_VARIABLE mime_invalid
                    OUTPUT_QUIET ERROR_QUIET)
  endif()
  file(READ "${mime}" mime_text)
  if(NOT mime_text MATCHES "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
     OR NOT mime_text MATCHES "<mime-type type=\"application/x-stavex-job\">"
     OR NOT mime_text MATCHES "<glob pattern=\"\\*\\.stavexjob\"/>"
     OR NOT mime_text MATCHES "</mime-info>")
    set(mime_invalid TRUE)
  endif()
  find_program(update_mime update-mime-database)
  set(mime_unregistered FALSE)
  if(update_mime)
    file(GLOB mime_types "${prefix}/share/mime/application/x-stavex-job.xml")
    if(NOT mime_types)
      set(mime_unregistered TRUE)
    endif()
  endif()

  # The user changes prices, settings and the saved total, and a help page is
  # damaged; installing again keeps the first three and mends the page.
  file(READ "${folder}/hlp.htm" help_page)
  foreach(f ${STAVEX_USER_FILES} "hlp.htm")
    file(WRITE "${folder}/${f}" "changed by the user: ${f}")
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                  RESULT_VARIABLE failed OUTPUT_QUIET)
  set(lost)
  foreach(f ${STAVEX_USER_FILES})
    file(READ "${folder}/${f}" kept)
    if(NOT kept STREQUAL "changed by the user: ${f}")
      list(APPEND lost "${f}")
    endif()
  endforeach()
  file(READ "${folder}/hlp.htm" help_page_again)
  file(REMOVE_RECURSE "${prefix}")
  if(failed)
    message(FATAL_ERROR "cmake --install over an installation failed")
  endif()
  if(lost)
    message(FATAL_ERROR "installing again replaced the user's ${lost}")
  endif()
  if(NOT help_page_again STREQUAL help_page)
    message(FATAL_ERROR "installing again left a damaged help page")
  endif()
  if(NOT exec_line STREQUAL "Exec=\"${prefix}/${STAVEX_INSTALL_FOLDER}/stavex-pro\" %f")
    message(FATAL_ERROR "the menu entry starts ${exec_line}")
  endif()
  # file(STRINGS) keeps the ";" that ends the list as "\;".
  if(NOT mime_line STREQUAL "MimeType=application/x-stavex-job\\;")
    message(FATAL_ERROR "the menu entry opens ${mime_line}")
  endif()
  if(mime_invalid)
    message(FATAL_ERROR "the job file type ${mime} is not a valid shared-mime-info file")
  endif()
  if(mime_unregistered)
    message(FATAL_ERROR "update-mime-database did not register the job file type")
  endif()
  if(invalid)
    message(FATAL_ERROR "desktop-file-validate refused the menu entry")
  endif()
  message(STATUS "installed program folder, menu entry, icon and job file type are sound; a reinstall keeps the user's files")
  return()
endif()

# The printing and sound modules go beside the executable, which loads them from
# its own folder when it first prints or plays a sound.
install(TARGETS stavex-pro stavex-printing stavex-sound
        RUNTIME DESTINATION "${STAVEX_INSTALL_FOLDER}" LIBRARY DESTINATION "${STAVEX_INSTALL_FOLDER}")
# data/desktop reaches the installation data with the rest of data/; it is
# installed to the menu and icon folders instead.
set(stavex_user_file_patterns)
set(stavex_user_files_quoted)
foreach(f ${STAVEX_USER_FILES})
  list(APPEND stavex_user_file_patterns PATTERN "${f}" EXCLUDE)
  string(APPEND stavex_user_files_quoted " \"${f}\"")
endforeach()
install(DIRECTORY "${STAVEX_INSTALL_DATA_DIR}/" DESTINATION "${STAVEX_INSTALL_FOLDER}"
        PATTERN "desktop" EXCLUDE ${stavex_user_file_patterns})
# The user's files are installed only where there are none yet.
install(CODE "
  set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${STAVEX_INSTALL_FOLDER}\")
  foreach(f ${stavex_user_files_quoted})
    if(EXISTS \"${STAVEX_INSTALL_DATA_DIR}/\${f}\" AND NOT EXISTS \"\${folder}/\${f}\")
      message(STATUS \"Installing: \${folder}/\${f}\")
      file(COPY \"${STAVEX_INSTALL_DATA_DIR}/\${f}\" DESTINATION \"\${folder}\")
    elseif(EXISTS \"\${folder}/\${f}\")
      message(STATUS \"Keeping the user's: \${folder}/\${f}\")
    endif()
  endforeach()
")
install(FILES "${PROJECT_SOURCE_DIR}/data/desktop/stavex-pro.svg"
        DESTINATION "share/icons/hicolor/scalable/apps")
# The job file type, so that a .stavexjob file opens in the program. The
# package's system refreshes the database itself; a plain install does it here.
install(FILES "${PROJECT_SOURCE_DIR}/data/desktop/stavex-pro-job.xml"
        DESTINATION "share/mime/packages")
install(CODE "
  find_program(update_mime update-mime-database)
  if(update_mime AND \"\$ENV{DESTDIR}\" STREQUAL \"\")
    execute_process(COMMAND \"\${update_mime}\" \"\${CMAKE_INSTALL_PREFIX}/share/mime\"
                    OUTPUT_QUIET ERROR_QUIET)
  endif()
")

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
  add_test(NAME debian_package
           COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${PROJECT_BINARY_DIR} -DCHECK=package
                   -P "${CMAKE_CURRENT_LIST_DIR}/install.cmake")
  set_tests_properties(debian_package PROPERTIES SKIP_REGULAR_EXPRESSION "dpkg-deb is missing"
                                                 TIMEOUT 600)
endif()
