# The page's script from its files (pagescript.cmake): the files in their order, the lines that
# are only comments left out, every line of code kept as it stands, and a file with a template
# literal refused. Usage: cmake -DSCRIPT=pagescript.cmake -DWORK=DIR -P pagescript_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Two files: comment lines at the start, indented and after code; code with // inside
# strings and after it; a semicolon, brackets and non-ASCII letters, which CMake lists mangle.
file(WRITE ${WORK}/first.js "// The first file.\n'use strict';\nvar a = ['x;y', 'æøå'];\n")
file(WRITE ${WORK}/second.js
  "// The second file.\n'use strict';\n(function() {\n  // said once\n    //deeper\n"
  "  var url = 'https://host/';  // kept with its code\n  var s = '//not a comment';\n"
  "})();\n// at the end")
execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${WORK}/page.js
  -DFILES=${WORK}/first.js,${WORK}/second.js -P ${SCRIPT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the script failed on plain files: ${result}")
endif()
file(READ ${WORK}/page.js script)
string(FIND "${script}" "\n" firstLineEnd)  # its own first line says what it is
math(EXPR bodyAt "${firstLineEnd} + 1")
string(SUBSTRING "${script}" ${bodyAt} -1 body)
set(expected "\n'use strict';\nvar a = ['x;y', 'æøå'];\n\n'use strict';\n(function() {\n\
  var url = 'https://host/';  // kept with its code\n  var s = '//not a comment';\n})();")
if(NOT body STREQUAL expected)
  message(FATAL_ERROR "the script was\n${body}\ninstead of\n${expected}")
endif()
string(FIND "${script}" "//" headerAt)
if(NOT headerAt EQUAL 0)
  message(FATAL_ERROR "the script does not start with a comment that says what it is")
endif()

file(WRITE ${WORK}/template.js "var t = `a\n// b`;\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${WORK}/refused.js
  -DFILES=${WORK}/first.js,${WORK}/template.js -P ${SCRIPT}
  RESULT_VARIABLE result ERROR_VARIABLE error)
if(result EQUAL 0)
  message(FATAL_ERROR "a template literal was not refused")
endif()
string(FIND "${error}" "template.js" named)
if(named EQUAL -1)
  message(FATAL_ERROR "the refusal does not name the file: ${error}")
endif()
