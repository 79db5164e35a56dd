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
  htx_precompile_headers(${name})
endfunction()

# With HTX_PRECOMPILED_HEADERS, a target's files start from the standard
# library headers compiled once for the target: reading them is most of the
# time a small file of ours takes to compile. Off by default, so that an
# ordinary build still shows a file that does not include what it uses.
set(htx_precompiled_headers
  <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <optional>
  <span> <string> <string_view> <unordered_map> <utility> <vector>)
# (A target of a few files would spend more on its headers than it saves.)
function(htx_precompile_headers target)
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  if(HTX_PRECOMPILED_HEADERS AND count GREATER 3)
    target_precompile_headers(${target} PRIVATE ${htx_precompiled_headers} ${ARGN})
  endif()
endfunction()
