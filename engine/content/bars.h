// The fixed parts of a text card's screen: title bar and command bar with
// their button strings, the frame, the document title and the card title.
#pragma once

namespace htx {

struct Context;

void draw_bars(Context& ctx);
// Puts back the cells the previous card title covered, then (unless
// restore_only) writes the current card's title where the document asks.
void draw_card_title(Context& ctx, bool restore_only);

// Rows of the frame area and of the command bar (-1: none).
int frame_top_row(const Context& ctx);
int frame_bottom_row(const Context& ctx);
int command_bar_row(const Context& ctx);

}  // namespace htx
