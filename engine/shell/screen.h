// Text-screen primitives: display detection and the drawing vocabulary of
// every text-mode screen (cells, strings, hot-key strings, fields, buttons,
// boxes, shadows, save and restore of rectangles), writing straight into the
// machine's video memory.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

// DisplayFlags bits.
constexpr uint16_t kDisplayMda = 0x01;
constexpr uint16_t kDisplayCga = 0x02;
constexpr uint16_t kDisplayEga = 0x04;
constexpr uint16_t kDisplayVga = 0x08;
constexpr uint16_t kDisplayNotMda = 0x10;
constexpr uint16_t kDisplayColour = 0x20;

struct ScreenState {
  uint16_t DisplayFlags = 0;
  int text_mode = 3;
  uint16_t dos_screen_attr = 0x0700;  // attribute << 8
  int saved_cursor_row = 0;           // where hide_cursor found the cursor
  int saved_cursor_col = 0;
  bool cursor_shape_saved = false;    // block_cursor remembered the shape
  uint8_t saved_cursor_start = 0;
  uint8_t saved_cursor_end = 0;
};

}  // namespace htx
