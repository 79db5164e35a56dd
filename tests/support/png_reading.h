// Reads a PNG the program wrote (a graphics screen's dump) as 8-bit RGB.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace htx::test {

// Rows of RGB triples, top row first; empty when the file cannot be read.
inline std::vector<uint8_t> read_png_rgb(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = int(image.width);
  height = int(image.height);
  return rgb;
}

}  // namespace htx::test
