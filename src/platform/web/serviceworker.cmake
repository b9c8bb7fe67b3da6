# Writes the site's service worker from its template: the files it keeps (FILES, separated by
# commas, in SITE) and as its version the hash of their contents.
string(REPLACE "," ";" files "${FILES}")
set(hashes "")
set(quoted "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TOBUL_SITE_VERSION)
list(JOIN quoted ", " TOBUL_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
