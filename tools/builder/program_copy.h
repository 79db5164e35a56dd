// The reader program that a self-contained document travels in: read as
// bytes for the builder to append the document to.
#pragma once

#include <string>

#include "tools/builder/document_plan.h"

namespace htx::build {

// Reads the program at `path`. The trailer holds the document's start in 24
// bits, so a program of 16 MiB or more is read from a copy stripped of its
// symbols, and refused (false, with the reason in `error`) if it is still
// too large.
bool read_program_copy(const std::string& path, Bytes& program, std::string& error);

}  // namespace htx::build
