# Every folder's sources are found by glob so that adding a file to a module
# needs no edit of a build file shared with other modules.
function(htx_glob_sources out)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE part CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND found ${part})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A static library from found sources; a module folder that has no sources
# yet still gives a library, so that targets linking it build.
function(htx_add_library name)
  set(sources ${ARGN})
  if(NOT sources)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${stub}" "// ${name} has no sources yet.\n")
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
endfunction()
