# Writes the page's script (OUTPUT) from its files (FILES, separated by commas, in that order):
# one classic script, one request, that runs from disk as well as served. Lines that are
# comments and nothing else are left out; the files hold no template literals, the only place
# where such a line could be text.
string(REPLACE "," ";" files "${FILES}")
set(script "// The page's side of the web device, made from the files of page/ in the sources.\n")
foreach(file ${files})
  file(READ ${file} text)
  string(FIND "${text}" "`" templateLiteral)
  if(NOT templateLiteral EQUAL -1)
    message(FATAL_ERROR "${file}: a template literal; the page's script leaves out lines that "
      "look like comments, which inside one are text")
  endif()
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "\n${text}")
  string(APPEND script "${text}")
endforeach()
file(WRITE ${OUTPUT} "${script}")
