// PCX pictures, as the published format describes them: run-length coded
// scan lines of 1 bit in 1 to 4 planes, 2 or 4 bits in one plane, or 8 bits
// in one plane with the 256-colour palette at the end of the file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/kit/palette.h"
#include "platform/kit/picture.h"
#include "platform/kit/surface.h"

namespace htx::kit {

struct PcxHeader {
  int version = 0;
  int bits_per_pixel = 0;
  int planes = 0;
  int bytes_per_line = 0;
  int width = 0;   // from the window in the header
  int height = 0;
  bool run_length = true;
};

// The header of a PCX file of a form the kit draws; nothing otherwise.
std::optional<PcxHeader> read_pcx_header(std::span<const uint8_t> file);

// Draws the picture with its top-left corner at (x, y). With `palette`, the
// picture's colours (header palette, or the one at the end for 8 bits)
// are put into it as DAC values; a palette that is cut short leaves it.
PictureStatus draw_pcx(std::span<const uint8_t> file, Surface& surface, int x, int y,
                       Palette* palette);

}  // namespace htx::kit
