#include "tools/export/screen_capture.h"

#include <algorithm>
#include <cstring>

#include "engine/content/bars.h"
#include "engine/content/card_line.h"
#include "engine/content/card_row.h"
#include "engine/content/card_text.h"
#include "engine/content/content_state.h"
#include "engine/context.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_state.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "engine/ui/messages.h"

namespace htx::exporting {

namespace {

constexpr int kMoreMessage = 548;

// The screen around the card window as the reader draws it for this card:
// the bars and frame once (again after a picture took the screen), then
// only the card's title, which puts back what the last title covered.
void capture_surroundings(Context& ctx, TextCapture& out) {
  DocumentState& doc = *ctx.document;
  if (doc.redraw_all) {
    clear_screen(ctx, colour(ctx, kNormalText));
    ctx.content.title.saved = false;
    draw_bars(ctx);
    doc.redraw_all = 0;
  }
  draw_card_title(ctx, false);
  copy_screen_rows(ctx, 0, doc.rows_above - 1, out.above);
  copy_screen_rows(ctx, doc.text_bottom + 1, pc::kTextRows - 1, out.below);
}

// The "More" marker stands at the right of the window's bottom row once the
// card's end is in the window: here, on the last row.
void put_more_marker(Context& ctx, TextCapture& out, int right) {
  const std::string_view text = msg_text(ctx, kMoreMessage).substr(0, 6);
  const uint8_t attr = uint8_t(colour(ctx, kMoreFlag) >> 8);
  const int row = out.text.rows - 1;
  const int first = right - 5 - out.text.first_column;
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = first + int(i);
    if (c < 0 || c >= out.text.width) continue;
    out.text.cells[(size_t(row) * size_t(out.text.width) + size_t(c)) * 2] = uint8_t(text[i]);
    out.text.cells[(size_t(row) * size_t(out.text.width) + size_t(c)) * 2 + 1] = attr;
  }
  LinkNode node;
  node.line = int16_t(row);
  node.first_column = int16_t(right - 5);
  node.last_column = int16_t(right);
  node.kind = kLinkMore;
  out.links.push_back(node);
}

}  // namespace

void copy_screen_rows(const Context& ctx, int first, int last, CellRows& out) {
  first = std::max(first, 0);
  last = std::min(last, pc::kTextRows - 1);
  out.resize(pc::kTextCols, std::max(last - first + 1, 0));
  out.first_row = first;
  out.first_column = 0;
  if (out.rows > 0)
    std::memcpy(out.cells.data(), ctx.machine.video_ram.data() + size_t(first) * pc::kTextCols * 2,
                out.cells.size());
}

bool capture_text_card(Context& ctx, const CardFacts& facts, TextCapture& out, const DecodedLineFn& on_line) {
  DocumentState& doc = *ctx.document;
  capture_surroundings(ctx, out);
  const int right = text_right_column(doc);
  const int left = std::clamp<int>(doc.text_left, 0, pc::kTextCols);
  const int width = std::clamp(right - left + 1, 0, pc::kTextCols - left);
  const int rows = std::max<int>(facts.line_count, doc.text_rows);
  out.text.resize(pc::kTextCols, std::max(rows, 1));
  out.text.first_row = doc.rows_above;
  out.text.first_column = 0;
  out.links.clear();
  LinkList links;
  auto text_of_row = [&](int r) -> RowCells {
    return {out.text.cells.data() + (size_t(r) * pc::kTextCols + size_t(left)) * 2, width};
  };
  CardLine decoded;
  std::vector<bool> composed(size_t(out.text.rows), false);
  const bool read = for_each_card_line(ctx, [&](int index, std::span<const uint8_t> bytes) {
    if (index < 0 || index >= out.text.rows) return;
    decode_card_line(bytes, decoded);
    if (on_line) on_line(index, decoded);
    compose_card_row(ctx, decoded, {index, 0, 0}, text_of_row(index), links, RowLinks::Append);
    composed[size_t(index)] = true;
  });
  if (!read) return false;
  // Every row has the frame's sides as the window's first row shows them
  // (the page shows the whole card at once, so no scroll bar stands there).
  const int window_top = std::clamp<int>(doc.rows_above, 0, pc::kTextRows - 1);
  const uint8_t* window_row = ctx.machine.video_ram.data() + size_t(window_top) * pc::kTextCols * 2;
  for (int r = 0; r < out.text.rows; ++r) {
    uint8_t* row = out.text.cells.data() + size_t(r) * pc::kTextCols * 2;
    std::memcpy(row, window_row, size_t(left) * 2);
    std::memcpy(row + size_t(left + width) * 2, window_row + size_t(left + width) * 2,
                size_t(pc::kTextCols - left - width) * 2);
    if (!composed[size_t(r)]) compose_blank_row(ctx, text_of_row(r));
  }
  out.links = std::move(links.nodes);
  if (card_has_more_ref(doc) && width > 0) put_more_marker(ctx, out, right);
  return true;
}

}  // namespace htx::exporting
