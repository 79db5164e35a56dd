// The graphics side of the machine: the video mode the kit set, an indexed
// frame buffer per video page, which page is shown and which is drawn on,
// the DAC palette, the drawing colour and position, and the mouse limits.
// Backends present the visible page through its palette; the engine draws
// through the operations below and sees nothing of a backend.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/kit/modes.h"
#include "platform/kit/palette.h"
#include "platform/kit/pointer.h"
#include "platform/kit/surface.h"

namespace htx::kit {

class FontSet;

struct Page {
  std::vector<uint8_t> pixels;  // width * height palette indices, top row first
  CellGrid cells;
};

// Where the mouse driver lets the pointer go: the whole screen of the mode
// set (columns and rows in text modes), unless the program narrows it.
struct MouseLimits {
  int min_x = 0;
  int max_x = 79;
  int min_y = 0;
  int max_y = 24;
};


struct Graphics {
  const ModeInfo* mode = nullptr;  // null while a text mode is on
  std::vector<Page> pages;
  int visual_page = 0;
  int active_page = 0;
  Palette palette{};
  uint8_t colour = 0;
  int x = 0;  // graphics position
  int y = 0;
  bool extended_ready = false;  // the extended initialisation has run
  MouseLimits mouse_limits;
  PointerShape pointer = PointerShape::text_cell;  // the shape the program chose
  const FontSet* fonts = nullptr;  // null: the system's console fonts

  bool active() const { return mode != nullptr; }
  Surface surface(int page);
  Surface drawing_surface() { return surface(active_page); }
};

// Sets a graphics mode (blank pages, the mode's default palette, page 0
// shown and drawn on, position 0,0, colour 0, the mouse limited to the
// screen) or, for 2, 3 or 7, leaves graphics. False for any other number.
bool set_mode(Graphics& g, int mode);

// The extended initialisation the SVGA modes need: answered by a VGA.
bool extended_init(Graphics& g, pc::DisplayKind display);

// Pages outside the mode are ignored.
void set_visual_page(Graphics& g, int page);
void set_active_page(Graphics& g, int page);

void set_colour(Graphics& g, int colour);
void move_to(Graphics& g, int x, int y);
// A filled rectangle in the current colour, corners included.
void fill_rect(Graphics& g, int min_x, int max_x, int min_y, int max_y);
// A line from the graphics position to (x, y), which becomes the position.
void draw_to(Graphics& g, int x, int y);
// Characters at a text cell in the current colour, in the mode's cell size,
// left to right; the pixels between the strokes keep what was there.
void draw_text(Graphics& g, int row, int column, std::string_view cp437);

// The 16 x 16 pixels whose top-left corner is (x, y), for a marker drawn
// over a picture and taken away again.
struct Image16 {
  std::array<uint8_t, 256> pixels{};
  int x = 0;
  int y = 0;
};
Image16 save_image16(Graphics& g, int x, int y);
void restore_image16(Graphics& g, const Image16& image);

// The mouse kept inside x and y limits (pixels).
void set_mouse_limits(Graphics& g, int min_x, int max_x, int min_y, int max_y);

}  // namespace htx::kit
