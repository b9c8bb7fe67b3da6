# The SCORM 1.2 package (tobul-scorm12.zip): its manifest well-formed for xmllint, one
# organisation with one item whose one SCO resource lists exactly the files the zip holds and
# launches one of them, schema version 1.2, titles in Danish and English. Two small broken
# packages show that the checks catch a file the manifest leaves out and a file it lists that
# is not there. Usage: cmake -DZIP=FILE -DXMLLINT=xmllint -DWORK=DIR -P scormpackage_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# The XPath's value on the manifest, with names matched whatever their namespace.
function(Query manifest xpath out)
  execute_process(COMMAND ${XMLLINT} --xpath "${xpath}" ${manifest}
    RESULT_VARIABLE result OUTPUT_VARIABLE value ERROR_VARIABLE error
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    set(value "")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
macro(Problem message)
  string(APPEND problems "\n  ${message}")
endmacro()

# The package's problems, one a line, in the variable named by out; none for a sound package.
function(CheckPackage zip out)
  set(problems "")
  get_filename_component(name ${zip} NAME_WE)
  set(dir ${WORK}/${name})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip} OUTPUT_VARIABLE listing
    RESULT_VARIABLE listed)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE unpacked)
  if(NOT listed EQUAL 0 OR NOT unpacked EQUAL 0)
    set(${out} "\n  the zip cannot be read" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" held "${listing}")
  list(FILTER held EXCLUDE REGEX "/$")  # folders
  set(manifest ${dir}/imsmanifest.xml)
  list(FIND held imsmanifest.xml at)
  if(at EQUAL -1)
    set(${out} "\n  no imsmanifest.xml at the root" PARENT_SCOPE)
    return()
  endif()
  list(REMOVE_ITEM held imsmanifest.xml)
  execute_process(COMMAND ${XMLLINT} --noout ${manifest} RESULT_VARIABLE wellFormed
    ERROR_VARIABLE why)
  if(NOT wellFormed EQUAL 0)
    Problem("the manifest is not well-formed: ${why}")
  endif()

  set(root "/*[local-name()='manifest']")
  set(organisation "${root}/*[local-name()='organizations']/*[local-name()='organization']")
  set(resources "${root}/*[local-name()='resources']/*[local-name()='resource']")
  Query(${manifest} "string(${root}/*[local-name()='metadata']/*[local-name()='schemaversion'])"
    version)
  if(NOT version STREQUAL "1.2")
    Problem("schema version \"${version}\", not 1.2")
  endif()
  Query(${manifest} "count(${organisation})" organisations)
  Query(${manifest} "count(${organisation}/*[local-name()='item'])" items)
  Query(${manifest} "count(${resources})" resourceCount)
  if(NOT (organisations EQUAL 1 AND items EQUAL 1 AND resourceCount EQUAL 1))
    Problem("${organisations} organisations, ${items} items, ${resourceCount} resources, "
      "not one each")
  endif()
  Query(${manifest} "string(${organisation}/*[local-name()='item']/@identifierref)" reference)
  Query(${manifest} "string(${resources}/@identifier)" identifier)
  if(reference STREQUAL "" OR NOT reference STREQUAL identifier)
    Problem("the item refers to \"${reference}\", the resource is \"${identifier}\"")
  endif()
  Query(${manifest} "string(${resources}/@*[local-name()='scormtype'])" scormType)
  if(NOT scormType STREQUAL "sco")
    Problem("the resource's scormtype is \"${scormType}\", not sco")
  endif()
  foreach(language da en)
    Query(${manifest} "string(//*[local-name()='title']/*[local-name()='langstring']\
[@xml:lang='${language}'])" title)
    if(title STREQUAL "")
      Problem("no title in ${language}")
    endif()
  endforeach()

  # The files listed are the files held, and the launch file is one of them.
  Query(${manifest} "${resources}/*[local-name()='file']/@href" hrefs)
  string(REGEX MATCHALL "href=\"[^\"]*\"" hrefs "${hrefs}")
  list(TRANSFORM hrefs REPLACE "^href=\"(.*)\"$" "\\1")
  list(SORT hrefs)
  list(SORT held)
  if(NOT "${hrefs}" STREQUAL "${held}")
    Problem("the manifest lists \"${hrefs}\", the zip holds \"${held}\"")
  endif()
  Query(${manifest} "string(${resources}/@href)" launch)
  if(launch STREQUAL "" OR NOT EXISTS "${dir}/${launch}")
    Problem("the launch file \"${launch}\" is not in the zip")
  endif()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()

CheckPackage(${ZIP} problems)
if(problems)
  message(FATAL_ERROR "${ZIP}:${problems}")
endif()

# The package's manifest with one file more than it lists, and with one listed file gone.
set(sound ${WORK}/tobul-scorm12)
file(WRITE ${sound}/notes.txt "a file the manifest does not list\n")
foreach(case unlisted missing)
  set(files imsmanifest.xml)
  file(GLOB held RELATIVE ${sound} ${sound}/*)
  list(REMOVE_ITEM held imsmanifest.xml notes.txt)
  if(case STREQUAL unlisted)
    list(APPEND files notes.txt ${held})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${WORK}/${case}.zip --format=zip ${files}
    WORKING_DIRECTORY ${sound})
  CheckPackage(${WORK}/${case}.zip problems)
  if(NOT problems MATCHES "the manifest lists")
    message(FATAL_ERROR "a package with a file ${case} was not refused: \"${problems}\"")
  endif()
endforeach()
