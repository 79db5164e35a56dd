// The reading loop: enters a card, waits for a key or a click, turns it
// into a command and carries it out, until the user quits.
#pragma once

#include "engine/ui/input.h"

namespace htx {

struct Context;

// Start-up calls this once the first card is located (card_body_pos set);
// it returns when the user quits, a fatal error is pending, or a card's text
// cannot be opened (Outcome::done), and when the input ended
// (Outcome::run_ended, the screen left as it stood).
Outcome run_reading_loop(Context& ctx);

// The same, entering the first card at `start_line` or at label `label`
// (1-based; 0 none).
Outcome reading_loop(Context& ctx, int start_line, int label);

}  // namespace htx
