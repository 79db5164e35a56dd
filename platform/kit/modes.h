// The graphics kit's video modes: size, colours, video pages and the size of
// a text cell, and which of them each display answers. Text modes (2, 3, 7)
// are the BIOS's, not the kit's; every other number here is a graphics mode.
#pragma once

#include "platform/pc/display.h"

namespace htx::kit {

struct ModeInfo {
  int mode;
  int width;   // pixels
  int height;
  int colours;  // 2, 4, 16 or 256
  int pages;    // video pages the mode has
  int cell_width;  // a text cell in pixels
  int cell_height;

  int max_x() const { return width - 1; }
  int max_y() const { return height - 1; }
  int columns() const { return width / cell_width; }
  int rows() const { return height / cell_height; }
  bool has_second_page() const { return pages >= 2; }
};

// The graphics mode's description; nothing for a text mode or an unknown
// number.
const ModeInfo* find_mode(int mode);

// Extended (SVGA) modes need the kit's extended initialisation first.
constexpr bool is_extended_mode(int mode) { return mode > 23; }

// Whether the display can show the graphics mode: a VGA (with an SVGA BIOS
// and 1 MiB) every one, an EGA up to mode 16, a CGA modes 4 to 6, an MDA none.
bool mode_available(pc::DisplayKind display, int mode);

}  // namespace htx::kit
