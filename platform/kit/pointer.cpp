#include "platform/kit/pointer.h"

namespace htx::kit {

namespace {

// Drawn here as rows of characters: '#' the outline (black), '.' the
// inside (white), ' ' the screen showing through.
struct Drawing {
  const char* rows[16];
  int hot_x, hot_y;
};

constexpr Drawing kArrow = {{
                                "#               ",
                                "##              ",
                                "#.#             ",
                                "#..#            ",
                                "#...#           ",
                                "#....#          ",
                                "#.....#         ",
                                "#......#        ",
                                "#.......#       ",
                                "#........#      ",
                                "#.....#####     ",
                                "#..#..#         ",
                                "#.# #..#        ",
                                "##  #..#        ",
                                "     #..#       ",
                                "     ####       ",
                            },
                            0, 0};

constexpr Drawing kHand = {{
                               "     ##         ",
                               "    #..#        ",
                               "    #..#        ",
                               "    #..#        ",
                               "    #..###      ",
                               "    #..#..###   ",
                               "    #..#..#..## ",
                               " ## #..#..#..#.#",
                               "#..##........#.#",
                               "#...#..........#",
                               " #.............#",
                               "  #............#",
                               "  #...........# ",
                               "   #..........# ",
                               "    #........#  ",
                               "    ##########  ",
                           },
                           5, 0};

// One mask bit per pixel: screen bit clear and cursor bit clear = black
// outline, screen clear and cursor set = white inside, screen set = the
// screen unchanged.
PointerImage image_of(const Drawing& d) {
  PointerImage image;
  image.hot_x = d.hot_x;
  image.hot_y = d.hot_y;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) {
      const uint16_t bit = uint16_t(0x8000u >> c);
      const char p = d.rows[r][c];
      if (p == ' ') image.screen_mask[size_t(r)] |= bit;
      if (p == '.') image.cursor_mask[size_t(r)] |= bit;
    }
  return image;
}

// The CGA modes' pair: 8 pixels of two bits, from every other column.
PointerImage narrow(const PointerImage& wide) {
  PointerImage image;
  image.pixel_bits = 2;
  image.hot_x = wide.hot_x / 2;
  image.hot_y = wide.hot_y;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 8; ++c) {
      const uint16_t from = uint16_t(0x8000u >> (c * 2));
      const uint16_t to = uint16_t(0xC000u >> (c * 2));
      if (wide.screen_mask[size_t(r)] & from) image.screen_mask[size_t(r)] |= to;
      if (wide.cursor_mask[size_t(r)] & from) image.cursor_mask[size_t(r)] |= to;
    }
  return image;
}

}  // namespace

const PointerImage& pointer_image(PointerShape shape, int mode) {
  static const PointerImage arrow = image_of(kArrow);
  static const PointerImage hand = image_of(kHand);
  static const PointerImage arrow_cga = narrow(arrow);
  static const PointerImage hand_cga = narrow(hand);
  const bool cga = mode >= 4 && mode < 7;
  if (shape == PointerShape::hand) return cga ? hand_cga : hand;
  return cga ? arrow_cga : arrow;
}

TextPointer text_pointer(PointerShape shape) {
  // "?" on white in black: the cell replaced whole. Otherwise the cell's
  // character kept and both its colours inverted (blink and intensity kept).
  if (shape == PointerShape::question_cell) return {0x0000, 0xF03F};
  return {0xFFFF, 0x7700};
}

uint16_t cell_under_text_pointer(uint16_t cell, PointerShape shape) {
  const TextPointer p = text_pointer(shape);
  return uint16_t((cell & p.screen_mask) ^ p.cursor_mask);
}

void compose_pointer(std::span<uint8_t> pixels, int width, int height, int colours,
                     const PointerImage& image, int x, int y) {
  const uint8_t top = uint8_t(colours >= 256 ? 0xFF : colours - 1);
  const int left = x - image.hot_x;
  const int up = y - image.hot_y;
  for (int r = 0; r < 16; ++r) {
    const int py = up + r;
    if (py < 0 || py >= height) continue;
    for (int c = 0; c < image.width(); ++c) {
      const int px = left + c;
      if (px < 0 || px >= width || size_t(py) * size_t(width) + size_t(px) >= pixels.size()) continue;
      const uint16_t bit = uint16_t(0x8000u >> (c * image.pixel_bits));
      uint8_t& p = pixels[size_t(py) * size_t(width) + size_t(px)];
      if (!(image.screen_mask[size_t(r)] & bit)) p = 0;
      if (image.cursor_mask[size_t(r)] & bit) p ^= top;
    }
  }
}

}  // namespace htx::kit
