// Drawing the current text card again after an action covered or cleared
// the screen (REFRESH, a program run on the DOS screen).
#pragma once

namespace htx {

struct Context;

// With `whole` (or when the reader already wants everything redrawn) the
// screen is cleared and the bars and frame drawn first. The link selected
// before is selected again when the card still has a link at its place,
// else the first. The card is marked as drawn.
void redraw_text_card(Context& ctx, bool whole);

}  // namespace htx
