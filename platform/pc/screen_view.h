// The machine's visible state, as a display shows it and the dump records
// it: in text modes the character cells and the cursor; in graphics modes
// also the visible page of the indexed frame buffer and the 256-entry
// palette of 6-bit DAC values. A backend reads this rather than the
// machine's fields, so a new mode changes one function, not every backend.
#pragma once

#include <cstdint>
#include <span>

namespace htx::pc {

struct Machine;

struct PaletteEntry {
  uint8_t red = 0;  // 6-bit DAC values, 0..63
  uint8_t green = 0;
  uint8_t blue = 0;
};

struct ScreenView {
  int mode = 3;            // the BIOS video mode (the graphics kit's number in its modes)
  bool graphics = false;   // a frame buffer is shown; the cells are text over it
  bool blink = true;       // attribute bit 7 blinks; false: bright background
  bool monochrome = false; // attributes as the monochrome adapter shows them

  // Character/attribute pairs, row by row, `rows` x `cols`.
  std::span<const uint8_t> cells;
  int rows = 25;
  int cols = 80;

  bool cursor_visible = false;
  int cursor_row = 0;
  int cursor_col = 0;
  uint8_t cursor_start = 6;  // scan lines of the cursor shape
  uint8_t cursor_end = 7;
  int cell_lines = 8;        // scan lines of one character cell

  // Graphics modes only: the visible page, one palette index per pixel.
  int page = 0;
  int width = 0;
  int height = 0;
  std::span<const uint8_t> pixels;
  std::span<const PaletteEntry> palette;  // 256 entries when graphics
};

ScreenView visible_screen(const Machine& m);

}  // namespace htx::pc
