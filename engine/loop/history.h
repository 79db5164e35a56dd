// The way back: the cards the user left, newest last, each with the line it
// was scrolled to and the link that was selected, so that a return puts the
// user back where they were. When it is used up, a return goes home.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

struct HistoryStop {
  int topic = 0;
  int card = 0;
  int line = 0;
  int selection = 0;
};

// Records the current card (its top line and selected link).
void history_push(Context& ctx);
// The card to return to; false when there is nowhere to go.
bool history_pop(Context& ctx, HistoryStop& stop);

}  // namespace htx
