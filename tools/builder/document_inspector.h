// The document inspector: a document's header settings, directory, topics
// and cards as a person reads them, and a card's text with its codes shown
// in the builder's brace notation.
#pragma once

#include <optional>
#include <string>

#include "engine/document/card_ref.h"

namespace htx {
struct Context;
}

namespace htx::build {

struct InspectOptions {
  bool cards = true;              // list every card of every topic
  std::optional<CardRef> text;    // print this card's text
};

// Inspects the document at the DOS path `dos_name` (appended to a program
// when its file ends with the trailer). Returns 0, or the error code with
// the system's own text in `out` as its last line.
int inspect_document(Context& ctx, const std::string& dos_name, const InspectOptions& options,
                     std::string& out);

// The text the reader shows for an error code, from its message catalogue.
std::string error_message(int code, const std::string& file_name);

}  // namespace htx::build
