#include "platform/kit/palette.h"

namespace htx::kit {

namespace {

constexpr Dac kEgaColours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

constexpr uint8_t kGreyRamp[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// The VGA palette's colour wheel: 24 hues from blue through magenta, red,
// yellow, green and cyan back to blue, at three saturations of three
// intensities. Each row gives the five channel levels, low to high.
constexpr uint8_t kWheelLevels[9][5] = {
    {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

// For each of the 24 hues, the level index (0..4) of red, green and blue.
constexpr uint8_t kWheel[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};

Palette build_vga_default() {
  Palette p{};
  for (int i = 0; i < 16; ++i) p[i] = kEgaColours[i];
  for (int i = 0; i < 16; ++i) p[16 + i] = {kGreyRamp[i], kGreyRamp[i], kGreyRamp[i]};
  int index = 32;
  for (const auto& levels : kWheelLevels)
    for (const auto& hue : kWheel)
      p[index++] = {levels[hue[0]], levels[hue[1]], levels[hue[2]]};
  return p;  // 248..255 stay black
}

}  // namespace

const Palette& vga_default_palette() {
  static const Palette palette = build_vga_default();
  return palette;
}

Palette default_palette(const ModeInfo& mode) {
  Palette p{};
  switch (mode.colours) {
    case 256:
      return vga_default_palette();
    case 16:
      for (int i = 0; i < 16; ++i) p[i] = kEgaColours[i];
      break;
    case 4:
      if (mode.mode == 15) {
        // Monochrome graphics: off, normal, off (the blinking value, shown
        // steady), intense.
        p[1] = {42, 42, 42};
        p[3] = {63, 63, 63};
      } else {
        // The BIOS's CGA colours: mode 4 cyan, magenta and white; mode 5
        // (colour burst off) cyan, red and white, both bright.
        p[1] = kEgaColours[11];
        p[2] = mode.mode == 5 ? kEgaColours[12] : kEgaColours[13];
        p[3] = kEgaColours[15];
      }
      break;
    default:
      p[1] = kEgaColours[15];
      break;
  }
  return p;
}

}  // namespace htx::kit
