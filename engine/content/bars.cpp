#include "engine/content/bars.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/content/content_state.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_header.h"
#include "engine/document/document_state.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"

namespace htx {

namespace {

constexpr uint8_t kVertical[3] = {' ', 0xB3, 0xBA};
constexpr uint8_t kHorizontal[3] = {' ', 0xC4, 0xCD};


uint8_t style(uint8_t byte) { return byte > 2 ? 2 : byte; }

// A bar string: count byte, then runs of selector, count and characters.
void write_bar_string(Context& ctx, int row, const std::array<uint8_t, 256>& text, uint16_t normal,
                      uint16_t button) {
  const size_t total = text[0];
  size_t i = 1;
  int col = 0;
  while (i + 1 < total + 1) {
    const uint8_t selector = text[i];
    const size_t c = text[i + 1];
    i += 2;
    const uint16_t attr = selector == 1 ? button : normal;
    for (size_t k = 0; k < c && i < total + 1; ++k, ++i) {
      if (col < 80) put_cell(ctx, row, col, text[i], attr);
      ++col;
    }
  }
}

// The corner where a vertical side of style v meets a horizontal side of
// style h; `same` is {single, double}, `mixed` is {vertical single,
// vertical double}.
uint8_t corner(uint8_t v, uint8_t h, const uint8_t same[2], const uint8_t mixed[2]) {
  if (v == h) return same[v - 1];
  return v == 1 ? mixed[0] : mixed[1];
}

void draw_frame(Context& ctx, int a, int b) {
  const DocumentState& doc = *ctx.document;
  const uint8_t left = style(doc.frame_bytes[0]);
  const uint8_t right = style(doc.frame_bytes[1]);
  const uint8_t top = style(doc.frame_bytes[2]);
  const uint8_t bottom = style(doc.frame_bytes[3]);
  const uint16_t frame = colour(ctx, kFrameAndScrollbar);
  const uint16_t normal = colour(ctx, kNormalText);
  for (int row = a + (top != 0); row <= b - (bottom != 0); ++row) {
    put_cell(ctx, row, 0, kVertical[left], left ? frame : normal);
    put_cell(ctx, row, 79, kVertical[right], right ? frame : normal);
  }
  for (int col = (left != 0); col <= 78 + (right == 0); ++col) {
    put_cell(ctx, a, col, kHorizontal[top], top ? frame : normal);
    put_cell(ctx, b, col, kHorizontal[bottom], bottom ? frame : normal);
  }
  static constexpr uint8_t tl_same[2] = {0xDA, 0xC9}, tl_mixed[2] = {0xD5, 0xD6};
  static constexpr uint8_t bl_same[2] = {0xC0, 0xC8}, bl_mixed[2] = {0xD4, 0xD3};
  static constexpr uint8_t tr_same[2] = {0xBF, 0xBB}, tr_mixed[2] = {0xB8, 0xB7};
  static constexpr uint8_t br_same[2] = {0xD9, 0xBC}, br_mixed[2] = {0xBE, 0xBD};
  if (left && top) put_cell(ctx, a, 0, corner(left, top, tl_same, tl_mixed), frame);
  if (left && bottom) put_cell(ctx, b, 0, corner(left, bottom, bl_same, bl_mixed), frame);
  if (right && top) put_cell(ctx, a, 79, corner(right, top, tr_same, tr_mixed), frame);
  if (right && bottom) put_cell(ctx, b, 79, corner(right, bottom, br_same, br_mixed), frame);
}

struct TitlePlace {
  int row = -1;
  int col = 0;
  uint16_t attr = 0;
};

// Where a title of `length` characters goes for place and alignment bytes;
// row -1 when it is not shown. `frame_top` is the row place 3 uses.
TitlePlace place_title(Context& ctx, const std::array<uint8_t, 2>& pos, int length, int frame_top) {
  const DocumentState& doc = *ctx.document;
  TitlePlace out;
  bool in_bar = true;
  switch (pos[0]) {
    case 1:
      if (!has_title_bar(doc)) return out;
      out.row = 0;
      out.attr = colour(ctx, kTitlebarText);
      break;
    case 2:
      if (!has_command_bar(doc)) return out;
      out.row = command_bar_row(ctx);
      out.attr = colour(ctx, kCommandbarText);
      break;
    case 3:
      if (doc.frame_bytes[2] == 0) return out;
      out.row = frame_top;
      out.attr = colour(ctx, kFrameAndScrollbar);
      in_bar = false;
      break;
    case 4:
      if (doc.frame_bytes[3] == 0) return out;
      out.row = frame_bottom_row(ctx);
      out.attr = colour(ctx, kFrameAndScrollbar);
      in_bar = false;
      break;
    default:
      return out;
  }
  switch (pos[1]) {
    case 0: out.col = in_bar ? 0 : 2; break;
    case 1: out.col = (79 - length) / 2; break;
    case 2: out.col = (in_bar ? 80 : 78) - length; break;
    default: out.row = -1; return out;
  }
  out.col = std::max(out.col, 0);
  return out;
}

void put_title(Context& ctx, const TitlePlace& place, std::string_view text) {
  for (size_t i = 0; i < text.size() && place.col + int(i) < 80; ++i)
    put_cell(ctx, place.row, place.col + int(i), uint8_t(text[i]), place.attr);
}

}  // namespace

int command_bar_row(const Context& ctx) {
  const DocumentState& doc = *ctx.document;
  if (!has_command_bar(doc)) return -1;
  if (command_bar_on_top(doc)) return has_title_bar(doc) ? 1 : 0;
  return 24;
}

int frame_top_row(const Context& ctx) {
  const DocumentState& doc = *ctx.document;
  const int title = has_title_bar(doc) ? 1 : 0;
  return command_bar_on_top(doc) ? title + 1 : title;
}

int frame_bottom_row(const Context& ctx) {
  const DocumentState& doc = *ctx.document;
  return (has_command_bar(doc) && !command_bar_on_top(doc)) ? 23 : 24;
}

void draw_bars(Context& ctx) {
  const DocumentState& doc = *ctx.document;
  if (has_title_bar(doc)) {
    const uint16_t text = colour(ctx, kTitlebarText);
    fill_blank(ctx, 0, 0, 80, text);
    if (doc.top_bar_text[0] != 0)
      write_bar_string(ctx, 0, doc.top_bar_text, text, colour(ctx, kTitlebarButtonHilite));
  }
  if (has_command_bar(doc)) {
    const int row = command_bar_row(ctx);
    const uint16_t text = colour(ctx, kCommandbarText);
    fill_blank(ctx, row, 0, 80, text);
    if (doc.bottom_bar_text[0] != 0)
      write_bar_string(ctx, row, doc.bottom_bar_text, text, colour(ctx, kCommandbarButtonHilite));
  }
  if (has_frame(doc)) draw_frame(ctx, frame_top_row(ctx), frame_bottom_row(ctx));
  if (has_document_title_place(doc) && !doc.document_title.empty()) {
    const std::string_view title(doc.document_title);
    const TitlePlace place = place_title(ctx, doc.doc_title_pos, int(title.size()), frame_top_row(ctx));
    if (place.row >= 0) put_title(ctx, place, title);
  }
}

void draw_card_title(Context& ctx, bool restore_only) {
  const DocumentState& doc = *ctx.document;
  TitleCells& saved = ctx.content.title;
  if (saved.saved) {
    for (int i = 0; i < saved.count; ++i)
      put_cell(ctx, saved.row, saved.col + i, saved.cells[size_t(i) * 2],
               uint16_t(saved.cells[size_t(i) * 2 + 1] << 8));
    saved.saved = false;
  }
  if (restore_only) return;
  if (!has_card_title_place(doc) || !(doc.card_flags & kCardHasTitle)) return;
  const std::string_view title(doc.card_title, std::strlen(doc.card_title));
  if (title.empty()) return;
  const int place3_row = (has_title_bar(doc) ? 1 : 0) + (has_command_bar(doc) && command_bar_on_top(doc) ? 1 : 0);
  const TitlePlace place = place_title(ctx, doc.card_title_pos, int(title.size()), place3_row);
  if (place.row < 0) return;
  const int count = std::min<int>(int(title.size()), 80 - place.col);
  save_rect(ctx, saved.cells.data(), place.row, place.col, place.row, place.col + count - 1);
  saved.saved = true;
  saved.row = place.row;
  saved.col = place.col;
  saved.count = count;
  put_title(ctx, place, title);
}

}  // namespace htx
