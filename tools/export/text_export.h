// The plain-text form of a document: one UTF-8 file, every card in topic
// order under its title as a heading, links written as [text -> 12-3].
#pragma once

#include <string>

#include "tools/export/card_facts.h"

namespace htx {
struct Context;
}

namespace htx::exporting {

// "# Title" and a blank line.
std::string text_document_heading(const std::string& title_utf8);
// "## 12-3 Title" and a blank line.
std::string text_card_heading(const CardFacts& facts);
// The current text card's lines (trailing blanks dropped) and a blank line
// after them; false (last_error set, nothing appended) when a section
// cannot be read.
bool append_text_card(Context& ctx, const CardFacts& facts, std::string& out);

}  // namespace htx::exporting
