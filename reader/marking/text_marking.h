// Marking a block of a text card's text with the Shift key, to print it
// (or copy it). Shift pressed and released shows a block cursor; moving it
// with Shift held marks from where the marking began to the cursor;
// releasing Shift fixes the block, which the Print command then prints.
//
// In a terminal that cannot report Shift alone, a Shift+arrow key begins
// the mode instead: the cursor starts at the selected link (or the first
// text cell), each Shift+arrow extends the block, and the first key
// without Shift fixes it as releasing Shift would, then acts.
#pragma once

#include <cstdint>

#include "engine/loop/commands.h"

namespace htx {

struct Context;

// The reader's text-marking service: the command the mode ends with (quit,
// colour setup) for the reading loop, or kNone. `first_key` as the service
// gets it: 0 for a Shift press, else the Shift+movement key.
Command mark_text(Context& ctx, uint16_t first_key);

}  // namespace htx
