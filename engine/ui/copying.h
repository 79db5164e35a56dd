// Copying card text to the host's clipboard (Ctrl-C, a key no key table of
// the reader uses; a hot area that claims it wins): the marked block, or
// the whole current card, as the reader shows it, in UTF-8.
#pragma once

#include <string>

#include "engine/ui/printing.h"

namespace htx {

struct Context;

// The current card's text, or `block` of it: one line each, ended by a
// line feed, trailing blanks dropped, in UTF-8. Empty when a section cannot
// be read.
std::string card_text_for_copy(Context& ctx, const MarkedBlock* block = nullptr);

// Hands that text to the clipboard; false when there was none.
bool copy_card_text(Context& ctx, const MarkedBlock* block = nullptr);

}  // namespace htx
