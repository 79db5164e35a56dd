// GIF pictures through giflib: the first image of the file, drawn line by
// line so that a damaged one shows the lines read before the damage.
#pragma once

#include <cstdint>
#include <span>

#include "platform/kit/palette.h"
#include "platform/kit/picture.h"
#include "platform/kit/surface.h"

namespace htx::kit {

struct GifFrame {
  int width = 0;
  int height = 0;
  int left = 0;  // its place on the logical screen
  int top = 0;
};
// The size and place of the first image; width 0 when the file is no GIF.
GifFrame gif_first_frame(std::span<const uint8_t> file);

// Draws the first image with the logical screen's top-left corner at (x, y).
// With `palette`, the image's colour table (its own, else the file's) goes
// into it as DAC values.
PictureStatus draw_gif(std::span<const uint8_t> file, Surface& surface, int x, int y,
                       Palette* palette);

}  // namespace htx::kit
