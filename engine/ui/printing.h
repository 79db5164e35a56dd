// Printing a card (Alt-P, the File menu, the PRINT action): both programs
// print, each with its own catalogue's texts in the print dialog.
#pragma once

namespace htx {

struct Context;

// Prints the card's print reference, else the current text card. False
// when this build cannot print: the loop refuses with the beep.
bool print_card(Context& ctx);

}  // namespace htx
