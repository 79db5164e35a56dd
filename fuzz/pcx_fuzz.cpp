// Any bytes as a PCX picture, drawn at a place the input chooses, on a page
// and on a canvas of the size its header claims: nothing may crash or write
// outside the pixels (the sanitizers watch).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/kit/pcx.h"
#include "platform/kit/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int x = int(int8_t(data[0])) * 3;
  const int y = int(int8_t(data[1])) * 2;
  const std::span<const uint8_t> file(data + 2, size - 2);
  std::vector<uint8_t> pixels(320 * 200);
  htx::kit::Surface page(pixels.data(), 320, 200, 16);
  htx::kit::Palette palette{};
  htx::kit::draw_pcx(file, page, x, y, &palette);
  htx::kit::decode_picture(file);
  return 0;
}
