// What the picture decoders' fuzz targets share: the first two bytes place
// the picture (off the page too), the rest is the file, drawn on a
// 320 x 200 page of `colours` colours with its palette taken, then decoded
// on a canvas of the size its header claims. Nothing may crash or write
// outside the pixels (the sanitizers watch).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/kit/palette.h"
#include "platform/kit/picture.h"
#include "platform/kit/surface.h"

namespace htx::fuzz {

using DrawPicture = kit::PictureStatus (*)(std::span<const uint8_t> file, kit::Surface& surface, int x, int y,
                                           kit::Palette* palette);

void draw_fuzzed_picture(const uint8_t* data, size_t size, int colours, DrawPicture draw);

}  // namespace htx::fuzz
