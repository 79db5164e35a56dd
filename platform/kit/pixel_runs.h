// Pixel-run pictures: byte pairs [colour][run length], or packed triples
// [colour A << 4 | colour B][length A][length B]. They carry no size: the
// caller gives the width. The first run starts at (x, y), the lower-left
// corner; a run that passes x + width - 1 goes on at x on the row above.
#pragma once

#include <cstdint>
#include <span>

#include "platform/kit/picture.h"
#include "platform/kit/surface.h"

namespace htx::kit {

// A file that ends inside a pair or triple draws its whole runs and reports
// damage; a width below 1 is refused.
PictureStatus draw_pixel_runs(std::span<const uint8_t> file, Surface& surface, int x, int y,
                              int width);
PictureStatus draw_packed_pixel_runs(std::span<const uint8_t> file, Surface& surface, int x,
                                     int y, int width);

}  // namespace htx::kit
