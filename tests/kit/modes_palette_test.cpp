#include <gtest/gtest.h>

#include "platform/kit/graphics.h"
#include "platform/kit/modes.h"
#include "platform/kit/palette.h"

namespace htx::kit {
namespace {

struct ModeCase {
  int mode;
  int width, height, colours, pages, columns, rows;
};

TEST(KitModes, SizesColoursPagesAndCellGrid) {
  const ModeCase cases[] = {
      {4, 320, 200, 4, 1, 40, 25},     {6, 640, 200, 2, 1, 80, 25},
      {13, 320, 200, 16, 8, 40, 25},   {15, 640, 350, 4, 2, 80, 25},
      {16, 640, 350, 16, 2, 80, 25},   {18, 640, 480, 16, 1, 80, 30},
      {19, 320, 200, 256, 1, 40, 25},  {22, 320, 240, 256, 3, 40, 15},
      {25, 640, 480, 256, 3, 80, 30},  {26, 800, 600, 256, 2, 100, 37},
      {27, 1024, 768, 256, 1, 128, 48}, {29, 1024, 768, 16, 2, 128, 48},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.mode);
    const ModeInfo* m = find_mode(c.mode);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->width, c.width);
    EXPECT_EQ(m->height, c.height);
    EXPECT_EQ(m->colours, c.colours);
    EXPECT_EQ(m->pages, c.pages);
    EXPECT_EQ(m->columns(), c.columns);
    EXPECT_EQ(m->rows(), c.rows);
    EXPECT_EQ(m->has_second_page(), c.pages >= 2);
  }
  for (int text_or_unknown : {0, 2, 3, 7, 8, 12, 30, -1}) EXPECT_EQ(find_mode(text_or_unknown), nullptr);
}

TEST(KitModes, EachDisplayAnswersItsModes) {
  using pc::DisplayKind;
  struct Case {
    DisplayKind display;
    int mode;
    bool answered;
  } cases[] = {
      {DisplayKind::vga, 4, true},       {DisplayKind::vga, 27, true},
      {DisplayKind::vga, 29, true},      {DisplayKind::vga_mono, 18, true},
      {DisplayKind::ega, 16, true},      {DisplayKind::ega, 17, false},
      {DisplayKind::ega_mono, 15, true}, {DisplayKind::ega_mono, 19, false},
      {DisplayKind::cga, 4, true},       {DisplayKind::cga, 6, true},
      {DisplayKind::cga, 13, false},     {DisplayKind::mda, 4, false},
      {DisplayKind::vga, 3, false},      {DisplayKind::vga, 31, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mode_available(c.display, c.mode), c.answered) << int(c.display) << " mode " << c.mode;
}

TEST(KitModes, ExtendedInitialisationIsAVgaOne) {
  Graphics g;
  EXPECT_TRUE(extended_init(g, pc::DisplayKind::vga));
  EXPECT_FALSE(extended_init(g, pc::DisplayKind::ega));
  EXPECT_TRUE(is_extended_mode(24));
  EXPECT_FALSE(is_extended_mode(23));
}

TEST(KitPalette, VgaDefaultRegisters) {
  const Palette& p = vga_default_palette();
  EXPECT_EQ(p[0], (Dac{0, 0, 0}));
  EXPECT_EQ(p[6], (Dac{42, 21, 0}));   // brown, not dark yellow
  EXPECT_EQ(p[15], (Dac{63, 63, 63}));
  EXPECT_EQ(p[16], (Dac{0, 0, 0}));    // the grey ramp
  EXPECT_EQ(p[23], (Dac{24, 24, 24}));
  EXPECT_EQ(p[31], (Dac{63, 63, 63}));
  EXPECT_EQ(p[32], (Dac{0, 0, 63}));   // the colour wheel starts at blue
  EXPECT_EQ(p[36], (Dac{63, 0, 63}));
  EXPECT_EQ(p[40], (Dac{63, 0, 0}));
  EXPECT_EQ(p[44], (Dac{63, 63, 0}));
  EXPECT_EQ(p[48], (Dac{0, 63, 0}));
  EXPECT_EQ(p[56], (Dac{31, 31, 63}));  // paler
  EXPECT_EQ(p[104], (Dac{0, 0, 28}));   // darker
  EXPECT_EQ(p[247], (Dac{11, 12, 16}));
  EXPECT_EQ(p[248], (Dac{0, 0, 0}));
}

TEST(KitPalette, ModesStartWithTheirOwnColours) {
  EXPECT_EQ(default_palette(*find_mode(18))[12], (Dac{63, 21, 21}));
  EXPECT_EQ(default_palette(*find_mode(18))[16], (Dac{0, 0, 0}));
  EXPECT_EQ(default_palette(*find_mode(19))[32], (Dac{0, 0, 63}));
  EXPECT_EQ(default_palette(*find_mode(4))[2], (Dac{63, 21, 63}));
  EXPECT_EQ(default_palette(*find_mode(17))[1], (Dac{63, 63, 63}));
}

TEST(KitPalette, EightBitChannelsAndBack) {
  const int cases[][2] = {{0, 0}, {3, 0}, {4, 1}, {255, 63}, {128, 32}};
  for (const auto& c : cases) EXPECT_EQ(dac_from_8bit(uint8_t(c[0])), c[1]) << c[0];
  EXPECT_EQ(dac_to_8bit(63), 255);
  EXPECT_EQ(dac_to_8bit(0), 0);
  EXPECT_EQ(dac_to_8bit(32), 130);
}

}  // namespace
}  // namespace htx::kit
