// A picture file decoded on its own, at its own size (for converting an
// author's picture to PNG): PCX or GIF, told apart by their first bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/kit/palette.h"
#include "platform/kit/picture.h"

namespace htx::kit {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // palette indices, top row first
  Palette palette;              // the VGA default where the file gives none
  PictureStatus status = PictureStatus::refused;
};

// Nothing when the bytes are neither a PCX nor a GIF picture the kit draws.
std::optional<DecodedPicture> decode_picture(std::span<const uint8_t> file);

// Pixel runs (packed or not) laid out `width` pixels wide, as many rows as
// the runs fill, in the VGA default colours.
std::optional<DecodedPicture> decode_pixel_runs(std::span<const uint8_t> file, int width,
                                                bool packed);

}  // namespace htx::kit
