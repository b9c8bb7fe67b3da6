# Tests of the installed files: man pages without groff warnings, a valid desktop entry and
# metainfo, screenshots in docs/ that the program still makes, and a complete install tree.
find_program(TOBUL_MAN man)
if(TOBUL_MAN AND TOBUL_MAN_PAGES)
  add_test(NAME man_pages_render COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/checks/man-warnings
    ${TOBUL_MAN_PAGES})
elseif(TOBUL_MAN_PAGES)
  message(NOTICE "The man page test is not built; it needs the Debian package man-db")
endif()

if(NOT TARGET tobul-window)
  return()
endif()
find_program(TOBUL_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(TOBUL_DESKTOP_FILE_VALIDATE)
  add_test(NAME desktop_entry_valid
    COMMAND ${TOBUL_DESKTOP_FILE_VALIDATE} ${TOBUL_DESKTOP_ENTRY})
else()
  message(NOTICE "The desktop entry test is not built; it needs desktop-file-utils")
endif()
find_program(TOBUL_APPSTREAMCLI appstreamcli)
if(TOBUL_APPSTREAMCLI)
  add_test(NAME metainfo_valid COMMAND ${TOBUL_APPSTREAMCLI} validate --no-net ${TOBUL_METAINFO})
else()
  message(NOTICE "The metainfo test is not built; it needs the Debian package appstream")
endif()

# A screen that has changed since docs/ was made fails here; make screenshots makes it anew. The
# animation is compared byte for byte: the same keys always give the same file.
add_executable(tobul_samepicture checks/samepicture.cpp)
target_link_libraries(tobul_samepicture PRIVATE PNG::PNG)
target_compile_options(tobul_samepicture PRIVATE ${TOBUL_WARNINGS})
foreach(shot ${TOBUL_SCREENSHOTS})
  add_test(NAME docs_screenshot_${shot}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tobul-window>
      -DCOMPARE=$<TARGET_FILE:tobul_samepicture> "-DKEYS=${TOBUL_SCREENSHOT_${shot}_KEYS}"
      "-DOPTIONS=${TOBUL_SCREENSHOT_${shot}_OPTIONS}"
      -DEXPECTED=${PROJECT_SOURCE_DIR}/docs/${shot}.png
      -DFRESH=${CMAKE_CURRENT_BINARY_DIR}/screenshots/${shot}.png
      -P ${CMAKE_CURRENT_SOURCE_DIR}/checks/screenshot.cmake)
endforeach()
get_target_property(windowDefinitions tobul_window_device INTERFACE_COMPILE_DEFINITIONS)
if("TOBUL_WINDOW_GIF" IN_LIST windowDefinitions)
  add_test(NAME docs_animation_hent
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tobul-window> -DMODE=--animate
      "-DKEYS=${TOBUL_ANIMATION_KEYS}" -DEXPECTED=${PROJECT_SOURCE_DIR}/docs/hent.gif
      -DFRESH=${CMAKE_CURRENT_BINARY_DIR}/screenshots/hent.gif
      -P ${CMAKE_CURRENT_SOURCE_DIR}/checks/screenshot.cmake)
endif()

# Every file in place, in the layout a distribution expects, when both programs are built.
if(TARGET tobul)
  set(expected bin/tobul bin/tobul-window share/man/man1/tobul.1 share/man/man1/tobul-window.1
    share/applications/tobul-window.desktop share/metainfo/${TOBUL_APPSTREAM_ID}.metainfo.xml
    share/doc/tobul/README.md share/doc/tobul/LICENSE)
  foreach(size ${TOBUL_ICON_SIZES})
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/tobul-window.png)
  endforeach()
  foreach(shot ${TOBUL_SCREENSHOTS})
    list(APPEND expected share/doc/tobul/docs/${shot}.png)
  endforeach()
  list(APPEND expected share/doc/tobul/docs/hent.gif)
  add_test(NAME install_tree
    COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR}
      -DDESTDIR=${CMAKE_CURRENT_BINARY_DIR}/install-test "-DEXPECTED=${expected}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/checks/install_tree.cmake)
endif()
