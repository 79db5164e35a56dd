// The screen as pixels at scale 1, as the window draws it and a screenshot
// keeps it: in text modes each cell drawn with the window's font (8 pixels
// wide, the font's height high: 640 x 400 for 80 x 25 at 8 x 16) in the
// sixteen colours of the VGA text palette, with blinking characters and the
// cursor in the phase asked for; in graphics modes the visible page through
// the DAC palette. The pointer is never part of it: it belongs to whoever
// shows the image.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/kit/font.h"
#include "platform/pc/screen_view.h"
#include "platform/pc/text_palette.h"

namespace htx::pc {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, top row first
  Rgb8 at(int x, int y) const {
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Which half of the blink cycles the picture shows. A screenshot shows the
// visible half of both: blinking characters drawn, the cursor drawn.
struct BlinkPhase {
  bool characters_shown = true;
  bool cursor_shown = true;
};

// Draws `view` into `out` (resized to fit). `font` is the text font (any of
// the heights 8, 14 or 16); without one a text screen is drawn as blank
// cells in their background colours.
void rasterise(const ScreenView& view, const kit::GlyphTable* font, BlinkPhase phase, RgbImage& out);

// The size a view is drawn at with a font of `font_height` rows.
void raster_size(const ScreenView& view, int font_height, int& width, int& height);

}  // namespace htx::pc
