# The one version of the project (project(... VERSION ...)), given to the
# programs' --version through a generated header, and to the package.
configure_file("${CMAKE_CURRENT_LIST_DIR}/project_version.h.in"
               "${PROJECT_BINARY_DIR}/generated/project_version.h" @ONLY)
add_library(htx_project_version INTERFACE)
target_include_directories(htx_project_version INTERFACE "${PROJECT_BINARY_DIR}/generated")
