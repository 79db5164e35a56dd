// Drawing a text card's window: its lines with their link, label, hilite and
// field codes, the "More" marker and the scroll bar, building the list of
// links on screen as it goes.
#pragma once

#include <cstdint>

namespace htx {

struct Context;
struct DocumentState;

// draw_card_text modes.
constexpr int kDrawWindow = 0;
constexpr int kDrawLineDown = 1;
constexpr int kDrawLineUp = -1;
constexpr int kDrawPageDown = 2;
constexpr int kDrawPageUp = -2;
constexpr int kDrawLastPage = 3;
constexpr int kDrawFirstPage = -3;
constexpr int kDrawKeepLinks = 99;
constexpr int kDrawOneLine = 100;  // + the card line

// 1 drawn, 0 nothing to do, -1 a section could not be read (last_error set).
int draw_card_text(Context& ctx, int mode);

// Whether the current card's text may scroll (the document's or its own).
bool card_text_scrolls(const DocumentState& doc);
// The right-most column the text uses: one less than text_right when the
// card's own scroll bar takes column 79.
int text_right_column(const DocumentState& doc);

// Direction 0 draws the whole bar; otherwise only the thumb moves.
void draw_scroll_bar(Context& ctx, int direction);
// The draw_card_text mode a click at (row, col) asks for, or 0.
int scroll_bar_hit(Context& ctx, int row, int col);

// The row the scroll bar's arrows stand on.
int scroll_up_arrow_row(const DocumentState& doc);
int scroll_down_arrow_row(const DocumentState& doc);

}  // namespace htx
