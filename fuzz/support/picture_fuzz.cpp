#include "fuzz/support/picture_fuzz.h"

#include <vector>

#include "platform/kit/picture_file.h"

namespace htx::fuzz {

void draw_fuzzed_picture(const uint8_t* data, size_t size, int colours, DrawPicture draw) {
  if (size < 2) return;
  const int x = int(int8_t(data[0])) * 3;
  const int y = int(int8_t(data[1])) * 2;
  const std::span<const uint8_t> file(data + 2, size - 2);
  std::vector<uint8_t> pixels(320 * 200);
  kit::Surface page(pixels.data(), 320, 200, colours);
  kit::Palette palette{};
  draw(file, page, x, y, &palette);
  kit::decode_picture(file);
}

}  // namespace htx::fuzz
