# Views: include directories that show a target only the folders and headers of src/ it may use.
#
# Includes are written relative to src/ ("console/screen.h"). A view is a directory in the build
# tree holding symbolic links to the named folders and headers of src/ alone, under their own
# paths; given as the target's include directory in place of src/, it turns an include of
# anything else into a missing file. The links follow the sources, so an edited header needs no
# new configure; the view is made anew at every configure, so a path taken off a list is gone.

# tobul_view(<target> <PUBLIC|PRIVATE|INTERFACE> <path>...): a path is a folder or a header of
# src/, "console" or "machine/machine.h".
function(tobul_view target scope)
  set(view ${PROJECT_BINARY_DIR}/views/${target})
  file(REMOVE_RECURSE ${view})  # removes the links themselves, never what they point at
  foreach(path ${ARGN})
    set(source ${PROJECT_SOURCE_DIR}/src/${path})
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "The view of ${target} names ${path}, which src/ does not hold")
    endif()
    get_filename_component(parent ${view}/${path} DIRECTORY)
    # A link made inside a linked folder would be written into the sources.
    set(folder ${parent})
    while(NOT folder STREQUAL view)
      if(IS_SYMLINK ${folder})
        message(FATAL_ERROR "The view of ${target} names ${path} inside a folder it holds whole")
      endif()
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${view}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${view})
endfunction()

# tobul_exception(<name> <layer> <path>...): one of the few includes against the grain, an
# interface library of the headers named: linking it lets a target include them and links
# <layer>, which defines what they declare, without the rest of that layer's headers. Every
# header of the system may include the core's.
function(tobul_exception name layer)
  add_library(${name} INTERFACE)
  tobul_view(${name} INTERFACE ${ARGN})
  target_link_libraries(${name} INTERFACE tobul_console $<LINK_ONLY:${layer}>)
endfunction()
