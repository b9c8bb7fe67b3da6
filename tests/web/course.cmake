# The course's forms beside the site: the SCORM package's manifest and files, and the browser
# suite of the single file and of the package in a host page that is the course platform.
# Included by this folder's CMakeLists.txt once the site's build is a fixture.
find_program(TOBUL_XMLLINT xmllint)
if(NOT TOBUL_XMLLINT)
  message(NOTICE "The SCORM package's test is not run; it needs the Debian package libxml2-utils")
else()
  add_test(NAME web_scorm_package
    COMMAND ${CMAKE_COMMAND} -DZIP=${TOBUL_WEB_BUILD}/tobul-scorm12.zip -DXMLLINT=${TOBUL_XMLLINT}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scormpackage
      -P ${CMAKE_CURRENT_SOURCE_DIR}/scormpackage_test.cmake)
  set_tests_properties(web_scorm_package PROPERTIES FIXTURES_REQUIRED web_site)
endif()
set(environment TOBUL_COURSE=${TOBUL_WEB_BUILD} TOBUL_WINDOW=$<TARGET_FILE:tobul-window>
  TOBUL_CHROMIUM=${TOBUL_CHROMIUM} TOBUL_CMAKE=${CMAKE_COMMAND})
add_test(NAME web_course
  COMMAND ${TOBUL_NODE} --test --test-reporter=tap ${CMAKE_CURRENT_SOURCE_DIR}/course.test.js)
set_tests_properties(web_course PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 600
  RESOURCE_LOCK chromium ENVIRONMENT "${environment}")
