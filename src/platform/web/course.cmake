# The forms a course hands out, beside the site: tobul.html, the whole page in one file for a
# mail, a USB stick or a course platform's files, and tobul-scorm12.zip, a SCORM 1.2 package
# for a course platform's gradebook. Included by this folder's CMakeLists.txt in
# the Emscripten build, after the site's page script and program.
set(coursePage ${PROJECT_BINARY_DIR}/tobul.html)
set(courseDir ${CMAKE_CURRENT_BINARY_DIR}/course)
set(courseIcons)
foreach(size ${TOBUL_FAVICON_SIZES})
  list(APPEND courseIcons icon-${size}.png=${TOBUL_ICON_DIR}/tobul-window-${size}.png)
endforeach()
list(JOIN courseIcons "," courseIconList)

# The page as one file (output) from the page's script files given after it, in their order:
# the page's script (named name.js) joined from them, then inlined with the program and the
# icons.
function(TobulSinglePage output name what)
  set(script ${courseDir}/${name}.js)
  list(JOIN ARGN "," files)
  add_custom_command(OUTPUT ${script}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${script} -DFILES=${files}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/pagescript.cmake
    DEPENDS ${ARGN} ${CMAKE_CURRENT_SOURCE_DIR}/pagescript.cmake
    COMMENT "Writing the page script of ${what}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DPAGE=${CMAKE_CURRENT_SOURCE_DIR}/index.html
      -DSCRIPTS=${TOBUL_SITE}/tobul.js,${script} -DICONS=${courseIconList}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/singlefile.cmake
    DEPENDS ${TOBUL_SITE}/tobul.js ${script} ${CMAKE_CURRENT_SOURCE_DIR}/index.html
      ${CMAKE_CURRENT_SOURCE_DIR}/singlefile.cmake ${CMAKE_CURRENT_SOURCE_DIR}/hashsource.cmake
    COMMENT "Writing ${what}")
endfunction()

# The page's script without the worker's file: a file has no server to install from.
set(singleScriptFiles ${pageScriptFiles})
list(FILTER singleScriptFiles EXCLUDE REGEX "/worker\\.js$")
TobulSinglePage(${coursePage} page "the page as one file, tobul.html" ${singleScriptFiles})

# The SCORM 1.2 package, tobul-scorm12.zip: the manifest and the page as one file with the
# gradebook's file (page/scorm.js) in its script, the SCO that the manifest launches.
set(packageZip ${PROJECT_BINARY_DIR}/tobul-scorm12.zip)
set(packageDir ${courseDir}/scorm12)
set(packageLaunch tobul.html)
set(packageFiles ${packageLaunch})
# scorm.js right after the record and its parameters: it gives the address the predict mode
# before the other files read it.
set(packageScriptFiles ${singleScriptFiles})
list(INSERT packageScriptFiles 2 ${CMAKE_CURRENT_SOURCE_DIR}/page/scorm.js)
TobulSinglePage(${packageDir}/${packageLaunch} scorm12-page "the SCORM package's page"
  ${packageScriptFiles})

# The manifest lists the package's files, every one of them.
set(TITLE_DA "TOBUL – mikromaskinen: gæt hvert mikrotrin")
set(TITLE_EN "TOBUL – the micro machine: predict each micro-step")
set(DESCRIPTION_DA "Se en maskinordre blive udført i CPU'en ét mikrotrin ad gangen, og gæt hvad \
hvert trin lægger i et register eller en lagercelle. Fuldført, når alle 15 ordrer er kørt til \
ende; point er andelen af rigtige svar.")
set(DESCRIPTION_EN "Watch a machine instruction run inside the CPU one micro-step at a time, \
and predict what each step puts into a register or a memory cell. Completed once all 15 \
instructions have been run to their end; the score is the share of right answers.")
set(LAUNCH ${packageLaunch})
set(FILES "")
foreach(file ${packageFiles})
  string(APPEND FILES "      <file href=\"${file}\"/>\n")
endforeach()
string(REGEX REPLACE "\n$" "" FILES "${FILES}")
configure_file(imsmanifest.xml.in ${packageDir}/imsmanifest.xml @ONLY)

# The same files give the same zip on every machine: their order fixed, their time a fixed
# date in UTC, their mode read-write for the owner and readable by all, and
# no owner or extra times recorded (zip -X).
find_program(TOBUL_ZIP zip NO_CMAKE_FIND_ROOT_PATH)
if(NOT TOBUL_ZIP)
  message(FATAL_ERROR "The SCORM package needs the Debian package zip")
endif()
# The files are packed from copies, so that their new times leave the build's own alone.
set(packed ${courseDir}/scorm12-packed)
add_custom_command(OUTPUT ${packageZip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${packageZip} ${packed}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${packageDir} ${packed}
  COMMAND ${CMAKE_COMMAND} -E chdir ${packed} chmod 644 imsmanifest.xml ${packageFiles}
  COMMAND ${CMAKE_COMMAND} -E chdir ${packed}
    ${CMAKE_COMMAND} -E env TZ=UTC touch -d "2026-01-01 00:00:00" imsmanifest.xml ${packageFiles}
  COMMAND ${CMAKE_COMMAND} -E chdir ${packed}
    ${CMAKE_COMMAND} -E env TZ=UTC ${TOBUL_ZIP} -X -9 -q ${packageZip} imsmanifest.xml
    ${packageFiles}
  DEPENDS ${packageDir}/imsmanifest.xml ${packageDir}/${packageLaunch}
  COMMENT "Packing the SCORM 1.2 package, tobul-scorm12.zip"
  VERBATIM)
add_custom_target(tobul_course ALL DEPENDS ${coursePage} ${packageZip})
