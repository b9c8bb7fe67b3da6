# The forms a course hands out, beside the site: tobul.html, the whole page in one file for a
# mail, a USB stick or a course platform's files. Included by this folder's CMakeLists.txt in
# the Emscripten build, after the site's page script and program.
set(coursePage ${PROJECT_BINARY_DIR}/tobul.html)
set(courseDir ${CMAKE_CURRENT_BINARY_DIR}/course)
set(courseIcons)
foreach(size ${TOBUL_FAVICON_SIZES})
  list(APPEND courseIcons icon-${size}.png=${TOBUL_ICON_DIR}/tobul-window-${size}.png)
endforeach()
list(JOIN courseIcons "," courseIconList)

# The page's script without the worker's file: a file has no server to install from.
set(singleScriptFiles ${pageScriptFiles})
list(FILTER singleScriptFiles EXCLUDE REGEX "/worker\\.js$")
list(JOIN singleScriptFiles "," singleScriptFileList)
add_custom_command(OUTPUT ${courseDir}/page.js
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${courseDir}/page.js -DFILES=${singleScriptFileList}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/pagescript.cmake
  DEPENDS ${singleScriptFiles} ${CMAKE_CURRENT_SOURCE_DIR}/pagescript.cmake
  COMMENT "Writing the single file's page script")
add_custom_command(OUTPUT ${coursePage}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${coursePage} -DPAGE=${CMAKE_CURRENT_SOURCE_DIR}/index.html
    -DSCRIPTS=${TOBUL_SITE}/tobul.js,${courseDir}/page.js -DICONS=${courseIconList}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/singlefile.cmake
  DEPENDS tobul-web ${courseDir}/page.js ${CMAKE_CURRENT_SOURCE_DIR}/index.html
    ${CMAKE_CURRENT_SOURCE_DIR}/singlefile.cmake
  COMMENT "Writing the page as one file, tobul.html")
add_custom_target(tobul_course ALL DEPENDS ${coursePage})
