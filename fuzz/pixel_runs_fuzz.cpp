// Any bytes as pixel runs and packed pixel runs, with a width and a corner
// the input chooses: nothing may crash or write outside the pixels.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/kit/pixel_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int width = int(int16_t(data[0] | data[1] << 8));
  const int x = int(int8_t(data[2])) * 3;
  const int y = int(data[3]) - 20;
  const std::span<const uint8_t> file(data + 4, size - 4);
  std::vector<uint8_t> pixels(320 * 200);
  htx::kit::Surface page(pixels.data(), 320, 200, 16);
  htx::kit::draw_pixel_runs(file, page, x, y, width);
  htx::kit::draw_packed_pixel_runs(file, page, x, y, width);
  return 0;
}
