# Writes the site's page (OUTPUT) from index.html (PAGE) with its security policy's style source,
# STYLE_HASH there, the hash of the page's one style element: inline style is allowed by its
# hash alone, as in the page as one file, and the source keeps no hash to update by hand.
include(${CMAKE_CURRENT_LIST_DIR}/hashsource.cmake)
file(READ ${PAGE} html)
string(REGEX MATCH "<style>.*</style>" style "${html}")
string(FIND "${html}" "STYLE_HASH" placeholder)
if(NOT style OR placeholder EQUAL -1)
  message(FATAL_ERROR
    "${PAGE}: no style element or no STYLE_HASH; the page and this script disagree")
endif()
string(REGEX REPLACE "^<style>|</style>$" "" styleText "${style}")
HashSource("${styleText}" styleSource)
string(REPLACE "STYLE_HASH" "${styleSource}" html "${html}")
file(WRITE ${OUTPUT} "${html}")
