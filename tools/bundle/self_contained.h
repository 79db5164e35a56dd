// A self-contained program: a copy of the reader with a document appended
// and the trailer that tells the reader where the document starts. Authors
// hand such a program to readers who then need nothing else.
#pragma once

#include <string>

namespace htx::tools {

struct BundleRequest {
  std::string reader_path;    // the reader program to copy
  std::string document_path;  // the document to append
  std::string output_path;    // the program to write
};

// Writes the program; false with a one-line reason in `error`. The trailer
// holds the document's start in 24 bits, so a reader copy of 16 MiB or more
// is stripped of its symbols first and refused if it is still too large.
bool make_self_contained_program(const BundleRequest& request, std::string& error);

}  // namespace htx::tools
