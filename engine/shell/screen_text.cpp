// Cells and strings: plain text, hot-key text (a tilde marks the next
// character as the hot letter), padded fields, buttons, blanks and recolouring.
#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/shell/screen_cells.h"

namespace htx {

using screen_detail::cell_at;
using screen_detail::until_zero;
using screen_detail::write_cell;

namespace {

// Walks a hot-key string and hands each visible character to `put` with its
// attribute; returns the number of cells used.
template <typename Put>
int walk_hot_text(std::string_view text, uint16_t normal, uint16_t hot, Put put) {
  text = until_zero(text);
  int cells = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t ch = static_cast<uint8_t>(text[i]);
    uint16_t attr = normal;
    if (ch == '~') {
      if (i + 1 >= text.size()) break;  // a lone tilde at the end ends the text
      ch = static_cast<uint8_t>(text[++i]);
      // "~~" is a tilde itself, in the normal colour.
      if (ch != '~') attr = hot;
    }
    put(cells++, ch, attr);
  }
  return cells;
}

void put_padded(Context& ctx, int row, int col, int width, uint16_t attr, std::string_view text,
                uint8_t filler) {
  text = until_zero(text);
  for (int i = 0; i < width; ++i) {
    const uint8_t ch = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : filler;
    write_cell(ctx, row, col + i, ch, attr);
  }
}

}  // namespace

void put_cell(Context& ctx, int row, int col, uint8_t ch, uint16_t attr) {
  write_cell(ctx, row, col, ch, attr);
}

void put_text(Context& ctx, int row, int col, uint16_t attr, std::string_view text) {
  text = until_zero(text);
  for (size_t i = 0; i < text.size(); ++i)
    write_cell(ctx, row, col + static_cast<int>(i), static_cast<uint8_t>(text[i]), attr);
}

// Near and far strings are one kind of string here.
void put_text_far(Context& ctx, int row, int col, uint16_t attr, std::string_view text) {
  put_text(ctx, row, col, attr, text);
}

void put_hot_text(Context& ctx, int row, int col, uint16_t normal, uint16_t hot,
                  std::string_view text) {
  walk_hot_text(text, normal, hot, [&](int i, uint8_t ch, uint16_t attr) {
    write_cell(ctx, row, col + i, ch, attr);
  });
}

// `row_width` is the buffer's row length in cells.
void put_hot_text_buffer(uint8_t* buffer, int row_width, int row, int col, uint16_t normal,
                         uint16_t hot, std::string_view text) {
  if (!buffer) return;
  uint8_t* start = buffer + (static_cast<long>(row) * row_width + col) * 2;
  walk_hot_text(text, normal, hot, [&](int i, uint8_t ch, uint16_t attr) {
    start[i * 2] = ch;
    start[i * 2 + 1] = static_cast<uint8_t>(attr >> 8);
  });
}

void put_field(Context& ctx, int row, int col, int width, uint16_t attr, std::string_view text) {
  put_padded(ctx, row, col, width, attr, text, ' ');
}

void put_field_far(Context& ctx, int row, int col, int width, uint16_t attr,
                   std::string_view text) {
  put_padded(ctx, row, col, width, attr, text, ' ');
}

void put_dotted_field(Context& ctx, int row, int col, int width, uint16_t attr,
                      std::string_view text) {
  put_padded(ctx, row, col, width, attr, text, '.');
}

void put_button(Context& ctx, uint16_t hot, uint16_t normal, std::string_view text, int col,
                int row, bool with_brackets) {
  if (with_brackets) {
    write_cell(ctx, row, col++, '<', normal);
    write_cell(ctx, row, col++, ' ', normal);
  }
  col += walk_hot_text(text, normal, hot, [&](int i, uint8_t ch, uint16_t attr) {
    write_cell(ctx, row, col + i, ch, attr);
  });
  if (with_brackets) {
    write_cell(ctx, row, col++, ' ', normal);
    write_cell(ctx, row, col, '>', normal);
  }
}

void fill_blank(Context& ctx, int row, int col, int count, uint16_t attr) {
  for (int i = 0; i < count; ++i) write_cell(ctx, row, col + i, ' ', attr);
}

void recolour(Context& ctx, int row, int col, int count, uint16_t attr) {
  for (int i = 0; i < count; ++i)
    if (uint8_t* cell = cell_at(ctx, row, col + i)) cell[1] = static_cast<uint8_t>(attr >> 8);
}

void recolour_frame(Context& ctx, int top, int left, int bottom, int right, uint16_t attr) {
  const int width = right - left + 1;
  if (width <= 0 || bottom < top) return;
  recolour(ctx, top, left, width, attr);
  if (bottom != top) recolour(ctx, bottom, left, width, attr);
  for (int row = top + 1; row < bottom; ++row) {
    recolour(ctx, row, left, 1, attr);
    if (right != left) recolour(ctx, row, right, 1, attr);
  }
}

}  // namespace htx
