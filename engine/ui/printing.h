// Printing a card or a marked block of it (Alt-P, the File menu, the PRINT
// action, text marking): the print dialog, then the text to the printer
// port with the page layout, or to a print file. Both programs print, each
// with its own catalogue's texts.
#pragma once

#include "engine/document/card_ref.h"
#include "engine/ui/print_text.h"

namespace htx {

struct Context;

// The print command: the card's print reference, else the current card
// when it is a text card. False when there is nothing to print (the loop
// beeps).
bool print_current(Context& ctx);

// Runs the print dialog and, confirmed, prints `card` (or, on the current
// card, `block` of it alone); the reader is left on the card it showed.
// Failures are left in last_error, except a printer command's own failure,
// which is shown here.
void print_card(Context& ctx, CardRef card, const MarkedBlock* block = nullptr);

}  // namespace htx
