# Writes the page as one file (OUTPUT) from the site's index.html (PAGE): its scripts (SCRIPTS,
# separated by commas, in that order) and its style inline, allowed by the security policy
# through their hashes alone; the icons it links (ICONS, NAME=FILE separated by commas) as
# data: addresses; no preload, manifest or worker, which need a server. Opened from disk, a
# mail or a course platform's file view, under any name, it fetches nothing.
string(REPLACE "," ";" scripts "${SCRIPTS}")
string(REPLACE "," ";" icons "${ICONS}")
file(READ ${PAGE} html)

include(${CMAKE_CURRENT_LIST_DIR}/hashsource.cmake)

# What the page must hold for this to be right, each found exactly as the site has it.
function(Take pattern what out)
  string(REGEX MATCH "${pattern}" found "${html}")
  if(NOT found)
    message(FATAL_ERROR "${PAGE}: no ${what} (${pattern}); the page and this script disagree")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The developer's notes stay in the sources; some of them are about the site's own files.
string(REGEX REPLACE "[ \t]*<!--([^-]|-[^-])*-->\n?" "" html "${html}")
Take("<link rel=\"preload\"[^>]*>\n" "preload of the program" preload)
string(REPLACE "${preload}" "" html "${html}")

# Those the page links to, each link the image itself.
foreach(icon ${icons})
  string(REGEX MATCH "^([^=]+)=(.+)$" pair "${icon}")
  set(link "href=\"${CMAKE_MATCH_1}\"")
  string(FIND "${html}" "${link}" linked)
  if(NOT linked EQUAL -1)
    file(READ ${CMAKE_MATCH_2} hex HEX)
    Base64(${hex} data)
    string(REPLACE "${link}" "href=\"data:image/png;base64,${data}\"" html "${html}")
  endif()
endforeach()
string(FIND "${html}" ".png\"" leftOver)
if(NOT leftOver EQUAL -1)
  message(FATAL_ERROR "${PAGE}: an icon that ICONS does not name")
endif()

Take("<style>.*</style>" "style element" style)
string(REGEX REPLACE "^<style>|</style>$" "" styleText "${style}")
HashSource("${styleText}" styleSource)

# The page's one script element (page.js) becomes the scripts themselves. Inside an inline
# script nothing may look like the start or the end of a script element or of a comment.
Take("<script src=\"page.js\"[^>]*></script>" "script element of page.js" pageScript)
set(inline "")
set(separator "")
set(scriptSources "")
foreach(script ${scripts})
  file(READ ${script} text)
  string(TOLOWER "${text}" lower)
  foreach(markup "<script" "</script" "<!--")
    string(FIND "${lower}" "${markup}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${script}: \"${markup}\" cannot stand inside an inline script")
    endif()
  endforeach()
  HashSource("${text}" source)
  string(APPEND scriptSources " ${source}")
  string(APPEND inline "${separator}<script>${text}</script>")
  set(separator "\n")
endforeach()

# The site's policy with 'self' replaced by the hashes: nothing from elsewhere, nor from the
# folder the file stands in.
Take("<meta http-equiv=\"Content-Security-Policy\"[^>]*>" "security policy" policy)
string(REPLACE "${policy}" "<meta http-equiv=\"Content-Security-Policy\"
      content=\"default-src 'none'; script-src${scriptSources} 'wasm-unsafe-eval';
               style-src ${styleSource}; img-src data:\">" html "${html}")
string(REPLACE "${pageScript}" "${inline}" html "${html}")
file(WRITE ${OUTPUT} "${html}")
