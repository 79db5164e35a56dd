// The scroll bar of a text card whose text scrolls: arrows and a thumb in
// column 79 that shows where the window stands in the card, and what a click
// on it asks for.
#include <algorithm>

#include "engine/content/card_text.h"
#include "engine/content/content_state.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_header.h"
#include "engine/document/document_state.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"

namespace htx {

int scroll_up_arrow_row(const DocumentState& doc) { return doc.rows_above + 1; }
int scroll_down_arrow_row(const DocumentState& doc) { return doc.text_bottom - 1; }

void draw_scroll_bar(Context& ctx, int direction) {
  const DocumentState& doc = *ctx.document;
  ContentState& cs = ctx.content;
  const uint16_t attr = colour(ctx, kFrameAndScrollbar);
  const int top = doc.rows_above;
  const int bottom = doc.text_bottom;
  if (bottom - top < 3) return;  // no room for arrows and a thumb
  if (direction == 0) {
    cs.thumb_row = -1;
    for (int row = top; row <= bottom; ++row) {
      uint8_t ch = 0xB0;
      if (row == top || row == bottom) ch = 0xF0;
      else if (row == top + 1) ch = 0x18;
      else if (row == bottom - 1) ch = 0x19;
      put_cell(ctx, row, 79, ch, attr);
    }
  }
  const int b = doc.top_line;
  const int r = doc.text_rows;
  const int n = doc.line_count;
  const int last = b + r - 1;
  int row;
  if (last >= n - 1) {
    row = bottom - 2;
  } else if (b == 0) {
    row = top + 2;
  } else {
    const int h = r - 4;
    if (direction >= 0) {
      const int p = std::max(1, 100 * b / n);
      row = p * h / 100 + top + 2;
    } else {
      const int p = std::max(1, 100 * (n - last) / n);
      row = bottom - 2 - p * h / 100;
    }
    if (row >= bottom - 2) row = bottom - 3;
    else if (row <= top + 2) row = top + 3;
  }
  if (row < top + 2) row = top + 2;  // a window of five rows or fewer
  if (row != cs.thumb_row) {
    if (cs.thumb_row >= 0) put_cell(ctx, cs.thumb_row, 79, 0xB0, attr);
    put_cell(ctx, row, 79, 0xB2, attr);
    cs.thumb_row = row;
  }
}

int scroll_bar_hit(Context& ctx, int row, int col) {
  const DocumentState& doc = *ctx.document;
  if (col < 79 || doc.card_type != kTextCard || !card_text_scrolls(doc)) return 0;
  const int top = doc.rows_above;
  if (row == top) return kDrawFirstPage;
  if (row == top + 1) return kDrawLineUp;
  if (row == top + doc.text_rows - 2) return kDrawLineDown;
  if (row == top + doc.text_rows - 1) return kDrawLastPage;
  const int thumb = ctx.content.thumb_row;
  if (thumb < 0) return 0;
  if (row > top + 1 && row < thumb) return kDrawPageUp;
  if (row > thumb && row < top + doc.text_rows - 2) return kDrawPageDown;
  return 0;
}

}  // namespace htx
