# How the programs a user starts are linked. Loading and relocating the
# shared C++ runtime (libstdc++ and libgcc_s) is a large part of the time
# from exec to the first screen, so it is linked in; the C library and the
# system's own libraries stay shared. Sanitizer and fuzzer builds keep the
# shared runtime their tools expect.
function(htx_program target)
  if(HTX_STATIC_CXX_RUNTIME AND NOT HTX_SANITIZE AND NOT HTX_FUZZ
     AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
