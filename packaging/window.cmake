# tobul-window's desktop files: the icon drawn from the title picture, the desktop entry and the
# AppStream metainfo.
find_package(PNG REQUIRED)  # the window itself needs it, so it is there

add_executable(tobul_icongen icon/icongen.cpp)
target_link_libraries(tobul_icongen PRIVATE tobul_devices tobul_title_glyphs PNG::PNG)
target_compile_options(tobul_icongen PRIVATE ${TOBUL_WARNINGS})

set(TOBUL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icons)
foreach(size ${TOBUL_ICON_SIZES})
  list(APPEND icons ${CMAKE_CURRENT_BINARY_DIR}/icons/tobul-window-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
  COMMAND tobul_icongen ${CMAKE_CURRENT_BINARY_DIR}/icons ${TOBUL_ICON_SIZES}
  DEPENDS tobul_icongen
  COMMENT "Drawing the icon of tobul-window from the title picture")
add_custom_target(tobul_icons ALL DEPENDS ${icons})
foreach(size ${TOBUL_ICON_SIZES})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/tobul-window-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME tobul-window.png)
endforeach()

set(TOBUL_DESKTOP_ENTRY ${CMAKE_CURRENT_SOURCE_DIR}/tobul-window.desktop)
install(FILES ${TOBUL_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(TOBUL_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/${TOBUL_APPSTREAM_ID}.metainfo.xml)
configure_file(tobul.metainfo.xml.in ${TOBUL_METAINFO} @ONLY)
install(FILES ${TOBUL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# make screenshots: the README's pictures and animation made anew in docs/ after the screen has
# changed.
set(shots)
foreach(shot ${TOBUL_SCREENSHOTS})
  list(APPEND shots COMMAND tobul-window ${TOBUL_SCREENSHOT_${shot}_OPTIONS}
    --screenshot ${PROJECT_SOURCE_DIR}/docs/${shot}.png)
  if(NOT TOBUL_SCREENSHOT_${shot}_KEYS STREQUAL "")
    list(APPEND shots --keys "${TOBUL_SCREENSHOT_${shot}_KEYS}")
  endif()
endforeach()
get_target_property(windowDefinitions tobul_window_device INTERFACE_COMPILE_DEFINITIONS)
if("TOBUL_WINDOW_GIF" IN_LIST windowDefinitions)
  list(APPEND shots COMMAND tobul-window --animate ${PROJECT_SOURCE_DIR}/docs/hent.gif --keys
    "${TOBUL_ANIMATION_KEYS}")
endif()
add_custom_target(screenshots ${shots} DEPENDS tobul-window VERBATIM
  COMMENT "Making the screenshots in docs/ with tobul-window --screenshot")
