// The screen drawn as pixels at scale 1, as the window and the screenshot
// draw it: glyph bits in the attribute's colours, blinking characters and
// the cursor in each phase, the monochrome looks, and graphics pages
// through the DAC palette.
#include "platform/pc/screen_raster.h"

#include "platform/pc/machine.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace htx::pc {
namespace {

constexpr uint8_t kGlyph = 'A';

// A font of 16 rows whose one drawn glyph has its left column and its
// sixth row set.
kit::GlyphTable test_font(int height = 16) {
  kit::GlyphTable t;
  t.height = height;
  t.rows.assign(size_t(256) * height, 0);
  for (int r = 0; r < height; ++r) t.rows[size_t(kGlyph) * height + r] = 0x80;
  t.rows[size_t(kGlyph) * height + 5] = 0xFF;
  t.present.fill(true);
  return t;
}

struct TextScreen {
  std::vector<uint8_t> cells = std::vector<uint8_t>(size_t(kTextRows) * kTextCols * 2, 0);
  TextScreen() {
    for (size_t i = 0; i < cells.size(); i += 2) {
      cells[i] = ' ';
      cells[i + 1] = 0x07;
    }
  }
  void put(int row, int col, uint8_t ch, uint8_t attr) {
    cells[size_t(row * kTextCols + col) * 2] = ch;
    cells[size_t(row * kTextCols + col) * 2 + 1] = attr;
  }
  ScreenView view() const {
    ScreenView v;
    v.cells = cells;
    return v;
  }
};

TEST(ScreenRaster, TextCellsAreTheFontsGlyphsInTheAttributesColours) {
  TextScreen screen;
  screen.put(2, 3, kGlyph, 0x1E);  // yellow on blue
  const kit::GlyphTable font = test_font();
  RgbImage image;
  rasterise(screen.view(), &font, BlinkPhase{}, image);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  const Rgb8 yellow = kTextPalette[0xE], blue = kTextPalette[0x1];
  const int x0 = 3 * 8, y0 = 2 * 16;
  for (int r = 0; r < 16; ++r)
    for (int b = 0; b < 8; ++b) {
      const bool set = b == 0 || r == 5;
      ASSERT_EQ(image.at(x0 + b, y0 + r), set ? yellow : blue) << r << "," << b;
    }
  // Its neighbours are blanks in light grey on black.
  EXPECT_EQ(image.at(x0 + 8, y0), kTextPalette[0]);
  EXPECT_EQ(image.at(x0 - 1, y0 + 5), kTextPalette[0]);
}

TEST(ScreenRaster, FontHeightSetsTheCellHeight) {
  TextScreen screen;
  const kit::GlyphTable font = test_font(8);
  RgbImage image;
  rasterise(screen.view(), &font, BlinkPhase{}, image);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 200);
}

TEST(ScreenRaster, BlinkBitHidesTheCharacterInTheOffPhaseOrBrightensTheBackground) {
  const struct {
    const char* name;
    bool blink;
    bool characters_shown;
    Rgb8 glyph_pixel;
    Rgb8 background;
  } cases[] = {
      {"BlinkOnShown", true, true, kTextPalette[0xF], kTextPalette[0x4]},
      {"BlinkOnHidden", true, false, kTextPalette[0x4], kTextPalette[0x4]},
      {"BlinkOffBrightBackground", false, false, kTextPalette[0xF], kTextPalette[0xC]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen screen;
    screen.put(0, 0, kGlyph, 0xCF);  // blinking white on red
    ScreenView view = screen.view();
    view.blink = c.blink;
    const kit::GlyphTable font = test_font();
    RgbImage image;
    rasterise(view, &font, BlinkPhase{c.characters_shown, true}, image);
    EXPECT_EQ(image.at(0, 0), c.glyph_pixel);
    EXPECT_EQ(image.at(4, 0), c.background);
  }
}

TEST(ScreenRaster, CursorCoversItsScanLinesScaledToTheFontInItsPhase) {
  const struct {
    const char* name;
    uint8_t start, end;
    bool shown_phase;
    int first, last;  // rows of the 16-row cell in the foreground; -1: none
  } cases[] = {
      {"Underline", 6, 7, true, 12, 15},
      {"Block", 0, 7, true, 0, 15},
      {"OffPhase", 6, 7, false, -1, -1},
      {"SwitchedOff", 0x26, 7, true, -1, -1},
      {"StartAfterEnd", 7, 6, true, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen screen;
    ScreenView view = screen.view();
    view.cursor_visible = true;
    view.cursor_row = 24;
    view.cursor_col = 79;
    view.cursor_start = c.start;
    view.cursor_end = c.end;
    const kit::GlyphTable font = test_font();
    RgbImage image;
    rasterise(view, &font, BlinkPhase{true, c.shown_phase}, image);
    for (int r = 0; r < 16; ++r) {
      const bool on = r >= c.first && r <= c.last;
      EXPECT_EQ(image.at(79 * 8 + 3, 24 * 16 + r), on ? kTextPalette[7] : kTextPalette[0]) << r;
    }
  }
}

TEST(ScreenRaster, MonochromeAttributesAreLooks) {
  const struct {
    const char* name;
    uint8_t attr;
    Rgb8 glyph_pixel, background, underline_row;
  } cases[] = {
      {"Normal", 0x07, kTextPalette[7], kTextPalette[0], kTextPalette[0]},
      {"Bright", 0x0F, kTextPalette[15], kTextPalette[0], kTextPalette[0]},
      {"Reverse", 0x70, kTextPalette[0], kTextPalette[7], kTextPalette[7]},
      {"Underlined", 0x01, kTextPalette[7], kTextPalette[0], kTextPalette[7]},
      {"Invisible", 0x00, kTextPalette[0], kTextPalette[0], kTextPalette[0]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen screen;
    screen.put(0, 0, kGlyph, c.attr);
    ScreenView view = screen.view();
    view.monochrome = true;
    const kit::GlyphTable font = test_font();
    RgbImage image;
    rasterise(view, &font, BlinkPhase{}, image);
    EXPECT_EQ(image.at(0, 0), c.glyph_pixel);
    EXPECT_EQ(image.at(4, 0), c.background);
    EXPECT_EQ(image.at(4, 14), c.underline_row);
  }
}

TEST(ScreenRaster, GraphicsPageIsShownThroughTheSixBitPalette) {
  std::vector<uint8_t> pixels(size_t(320) * 200, 0);
  pixels[1] = 1;
  pixels[size_t(199) * 320 + 319] = 255;
  std::array<PaletteEntry, 256> palette{};
  palette[1] = {63, 32, 1};
  palette[255] = {10, 20, 30};
  ScreenView view;
  view.graphics = true;
  view.width = 320;
  view.height = 200;
  view.pixels = pixels;
  view.palette = palette;
  RgbImage image;
  rasterise(view, nullptr, BlinkPhase{}, image);
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 200);
  EXPECT_EQ(image.at(0, 0), (Rgb8{0, 0, 0}));
  EXPECT_EQ(image.at(1, 0), (Rgb8{255, 130, 4}));  // v << 2 | v >> 4
  EXPECT_EQ(image.at(319, 199), (Rgb8{40, 81, 121}));
}

TEST(ScreenRaster, WithoutAFontTextCellsAreTheirBackgrounds) {
  TextScreen screen;
  screen.put(0, 0, kGlyph, 0x2F);
  RgbImage image;
  rasterise(screen.view(), nullptr, BlinkPhase{}, image);
  ASSERT_EQ(image.height, 400);
  EXPECT_EQ(image.at(0, 0), kTextPalette[2]);
}

}  // namespace
}  // namespace htx::pc
