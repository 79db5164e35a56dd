// Addressing of cells in video memory, shared by the drawing primitives.
// A cell past the end of a row is the first cell of the next row, as in the
// adapter's memory; a cell outside the 4 000 bytes is not written at all, so
// a caller's slip costs a missing character, never someone else's memory.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/context.h"
#include "platform/pc/machine.h"

namespace htx::screen_detail {

constexpr int kRowBytes = pc::kTextCols * 2;

inline long cell_offset(int row, int col) {
  return static_cast<long>(row) * kRowBytes + static_cast<long>(col) * 2;
}

inline uint8_t* cell_at(Context& ctx, int row, int col) {
  const long offset = cell_offset(row, col);
  if (row < 0 || col < 0 || offset < 0 || offset + 1 >= pc::kVideoBytes) return nullptr;
  return ctx.machine.video_ram.data() + offset;
}

inline void write_cell(Context& ctx, int row, int col, uint8_t ch, uint16_t attr) {
  if (uint8_t* cell = cell_at(ctx, row, col)) {
    cell[0] = ch;
    cell[1] = static_cast<uint8_t>(attr >> 8);
  }
}

// The string up to its terminating zero, if it has one inside the view.
inline std::string_view until_zero(std::string_view text) {
  const size_t end = text.find('\0');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace htx::screen_detail
