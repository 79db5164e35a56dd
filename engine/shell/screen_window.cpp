// Windows: clearing and scrolling through the BIOS, boxes, shadows, the
// scroll-bar glyph, and saving and restoring the cells a window covers.
#include <algorithm>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/shell/screen_cells.h"
#include "platform/pc/machine.h"

namespace htx {

using screen_detail::cell_at;
using screen_detail::write_cell;

namespace {

// Per style: top-left, top-right, bottom-right, bottom-left, left side,
// right side, top edge, bottom edge (code page 437).
constexpr uint8_t kBoxStyles[6][8] = {
    {0xDA, 0xBF, 0xD9, 0xC0, 0xB3, 0xB3, 0xC4, 0xC4},  // single line
    {0xC9, 0xBB, 0xBC, 0xC8, 0xBA, 0xBA, 0xCD, 0xCD},  // double line
    {0xD6, 0xB7, 0xBD, 0xD3, 0xBA, 0xBA, 0xC4, 0xC4},  // double sides
    {0xD5, 0xB8, 0xBE, 0xD4, 0xB3, 0xB3, 0xCD, 0xCD},  // double top and bottom
    {0xDA, 0xBF, 0xBE, 0xD4, 0xB3, 0xB3, 0xC4, 0xCD},  // double bottom edge
    {0xDA, 0xB7, 0xBC, 0xD4, 0xB3, 0xBA, 0xC4, 0xCD},  // double right and bottom
};

uint8_t bios_attr(uint16_t attr) { return static_cast<uint8_t>(attr >> 8); }

}  // namespace

void clear_screen(Context& ctx, uint16_t attr) {
  pc::bios_scroll(ctx.machine, 0, 0, 0, pc::kTextRows - 1, pc::kTextCols - 1, bios_attr(attr),
                  true);
}

void clear_window(Context& ctx, int top, int left, int bottom, int right, uint16_t attr) {
  pc::bios_scroll(ctx.machine, 0, top, left, bottom, right, bios_attr(attr), true);
}

void scroll_up(Context& ctx, int lines, int top, int left, int bottom, int right, uint16_t attr) {
  pc::bios_scroll(ctx.machine, lines, top, left, bottom, right, bios_attr(attr), true);
}

void scroll_down(Context& ctx, int lines, int top, int left, int bottom, int right,
                 uint16_t attr) {
  pc::bios_scroll(ctx.machine, lines, top, left, bottom, right, bios_attr(attr), false);
}

void draw_box(Context& ctx, int top, int left, int bottom, int right, int style, uint16_t attr) {
  // An unknown style gets the single line rather than bytes from beyond the
  // table.
  if (style < 0 || style > 5) style = 0;
  const uint8_t* set = kBoxStyles[style];
  for (int col = left + 1; col < right; ++col) {
    write_cell(ctx, top, col, set[6], attr);
    write_cell(ctx, bottom, col, set[7], attr);
  }
  for (int row = top + 1; row < bottom; ++row) {
    write_cell(ctx, row, left, set[4], attr);
    write_cell(ctx, row, right, set[5], attr);
  }
  write_cell(ctx, top, left, set[0], attr);
  write_cell(ctx, top, right, set[1], attr);
  write_cell(ctx, bottom, right, set[2], attr);
  write_cell(ctx, bottom, left, set[3], attr);
}

int rect_bytes(int top, int left, int bottom, int right) {
  return (bottom - top + 1) * (right - left + 1) * 2;
}

// The buffer holds the rectangle's rows one after another, each
// (right - left + 1) cells long. A cell that lies off the screen keeps its
// place in the buffer but is neither read nor written.
void save_rect(Context& ctx, uint8_t* buffer, int top, int left, int bottom, int right) {
  if (!buffer) return;
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col, buffer += 2)
      if (const uint8_t* cell = cell_at(ctx, row, col); cell && col < pc::kTextCols) {
        buffer[0] = cell[0];
        buffer[1] = cell[1];
      }
}

void restore_rect(Context& ctx, const uint8_t* buffer, int top, int left, int bottom,
                  int right) {
  if (!buffer) return;
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col, buffer += 2)
      if (uint8_t* cell = cell_at(ctx, row, col); cell && col < pc::kTextCols) {
        cell[0] = buffer[0];
        cell[1] = buffer[1];
      }
}

CursorPosition shadow_extent(int bottom, int right) {
  return {std::min(bottom + 1, pc::kTextRows - 1), std::min(right + 2, pc::kTextCols - 1)};
}

void draw_shadow(Context& ctx, int top, int left, int bottom, int right, int shadow_bottom,
                 int shadow_right) {
  if (shadow_bottom > bottom)
    for (int col = left + 2; col <= shadow_right; ++col)
      write_cell(ctx, shadow_bottom, col, ' ', 0x0000);
  if (shadow_right > right)
    for (int row = top + 1; row <= bottom; ++row)
      for (int col = right + 1; col <= shadow_right; ++col) write_cell(ctx, row, col, ' ', 0x0000);
}

void scroll_bar_glyph(Context& ctx, int top, int bottom, int col, uint16_t attr) {
  if (bottom - top < 2) return;  // no room between the two ends
  write_cell(ctx, top + 1, col, 0xB2, attr);
  for (int row = top + 2; row < bottom - 1; ++row) write_cell(ctx, row, col, 0xB0, attr);
  write_cell(ctx, bottom - 1, col, 0xB2, attr);
  write_cell(ctx, top + (bottom - top) / 2, col, 0x12, attr);
}

}  // namespace htx
