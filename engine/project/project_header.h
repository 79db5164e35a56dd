// The document header the simulator builds from a project's settings, in
// the layout a compiled document carries, so that the same header reader
// fills the document state.
#pragma once

#include <cstddef>

#include "engine/project/project.h"

namespace htx {

struct Context;

// Compiles and checks the bar scripts, then builds the header at the start
// of work_buffer; `size` gets its length (a multiple of 16). False with the
// button scripts' message (18, 19, 16 or a file error).
bool build_document_header(Context& ctx, Project& project, size_t& size);

// build_document_header, then the header read into ctx.document (which
// create_document_state made in simulator mode) as the simulator reads it,
// with the project's resource path. False with the message of either step.
bool install_project_header(Context& ctx, Project& project);

}  // namespace htx
