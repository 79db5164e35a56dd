// The readable source of a document (tools/README.md describes it): one
// statement a line, topics and cards in the order they are written, card
// text with its codes written in braces.
#pragma once

#include <string>
#include <string_view>

#include "tools/builder/document_plan.h"

namespace htx::build {

// Parses a whole source. `base_dir` resolves "program FILE" statements.
// False with "line N: reason" in `error`.
bool parse_document_source(std::string_view source, const std::string& base_dir, DocumentPlan& plan,
                           std::string& error);

// One card text line in the brace notation ("See {door 2 0|the index}.")
// as stored bytes; false with a reason.
bool encode_text_line(std::string_view text, std::string& out, std::string& error);

// Stored line bytes back in the brace notation, codes made visible; bytes
// outside printable ASCII as \xHH.
std::string describe_text_line(std::string_view bytes);

}  // namespace htx::build
