// PNG files of indexed pixels: 8-bit RGB, each 6-bit DAC channel shown as
// 8 bits. Used for the screen dump of a graphics mode and for converting an
// author's picture.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/kit/palette.h"

namespace htx::kit {

// False, with the reason in `error`, when the file cannot be written.
bool write_png(const std::string& path, std::span<const uint8_t> pixels, int width, int height,
               const Palette& palette, std::string& error);

// The same PNG as bytes in memory (for a tool that writes its files its own
// way); empty when there is no picture to encode.
std::string encode_png(std::span<const uint8_t> pixels, int width, int height, const Palette& palette);

// A PNG file of pixels that are already 8-bit RGB, 3 bytes each.
bool write_png_rgb(const std::string& path, std::span<const uint8_t> rgb, int width, int height,
                   std::string& error);

}  // namespace htx::kit
