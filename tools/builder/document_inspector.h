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
  bool document = true;           // the header settings and the directory
  bool cards = true;              // list every card of every topic
  std::optional<CardRef> text;    // this card: its listing and its text
};

struct InspectReport {
  std::string out;       // the listing, for standard output
  std::string problems;  // one line for each thing that cannot be read
  int status = 0;        // 0 when everything was read; else the first error code
};

// Inspects the document at the DOS path `dos_name` (appended to a program
// when its file ends with the trailer). Files are named in their Linux form.
// A document that cannot be opened, a card that cannot be read and a card
// asked for that the document does not have are problems, each with the
// reader's own text and the file concerned.
InspectReport inspect_document(Context& ctx, const std::string& dos_name, const InspectOptions& options);

// The text the reader shows for an error code, from its message catalogue.
std::string error_message(int code, const std::string& file_name);

}  // namespace htx::build
