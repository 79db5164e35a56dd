// Keyboard and mouse input as the whole program reads it: BIOS key words from
// one non-blocking poll, the shift state, and the mouse conventions (click on
// press then wait for the release, position carried across mode changes).
#pragma once

#include <cstdint>

namespace htx {

struct Context;

struct InputState {
  uint8_t enhanced_keyboard = 0x10;  // 10h: 101/102-key keyboard services
  bool break_guard_installed = false;
  int mouse_state = 0;  // -1 wanted, not yet initialised; 0 none; 1 present
  int mouse_col = 0;    // last position in text cells
  int mouse_row = 0;
  int mouse_px = 0;     // and in pixels
  int mouse_py = 0;
  int mouse_mode = 3;   // video mode the position was taken in
  int recorded_x = 0;   // position recorded for movement detection
  int recorded_y = 0;
};

}  // namespace htx
