#include <gtest/gtest.h>

#include <string>

#include "platform/kit/font.h"
#include "platform/kit/graphics.h"
#include "platform/pc/machine.h"
#include "platform/kit/fades.h"

namespace htx::kit {
namespace {

uint8_t pixel(const Graphics& g, int x, int y, int page = -1) {
  const Page& p = g.pages[size_t(page < 0 ? g.active_page : page)];
  return p.pixels[size_t(y) * g.mode->width + x];
}

int count_colour(const Graphics& g, uint8_t colour) {
  const auto& px = g.pages[size_t(g.active_page)].pixels;
  return int(std::count(px.begin(), px.end(), colour));
}

// A font whose every glyph is one row of a single pixel at the left, so that
// text pixels are easy to find.
FontSet dot_fonts() {
  FontSet set;
  for (int h : {8, 14, 16}) {
    PsfFont f;
    f.height = h;
    f.glyphs.assign(size_t(h) * 256, 0);
    for (int g = 0; g < 256; ++g) f.glyphs[size_t(g) * h] = g == ' ' ? 0 : 0x80;
    for (int b = 0; b < 256; ++b) f.glyph_of_byte[b] = b;
    set.add(f);
  }
  return set;
}

TEST(KitDrawing, SetModeGivesBlankPagesAndTheModesPalette) {
  Graphics g;
  ASSERT_TRUE(set_mode(g, 13));
  EXPECT_EQ(g.pages.size(), 8u);
  EXPECT_EQ(g.pages[7].pixels.size(), 320u * 200u);
  EXPECT_EQ(g.palette[1], (Dac{0, 0, 42}));
  EXPECT_EQ(g.mouse_limits.max_x, 319);
  EXPECT_EQ(g.mouse_limits.max_y, 199);
  EXPECT_TRUE(set_mode(g, 3));
  EXPECT_FALSE(g.active());
  EXPECT_FALSE(set_mode(g, 12));
}

TEST(KitDrawing, RectangleIncludesItsCornersAndIsClipped) {
  Graphics g;
  set_mode(g, 19);
  set_colour(g, 9);
  fill_rect(g, 10, 12, 20, 21);
  EXPECT_EQ(count_colour(g, 9), 3 * 2);
  EXPECT_EQ(pixel(g, 10, 20), 9);
  EXPECT_EQ(pixel(g, 12, 21), 9);
  EXPECT_EQ(pixel(g, 13, 21), 0);
  set_colour(g, 4);
  fill_rect(g, 310, 5000, -70, 1);  // runs off two edges
  EXPECT_EQ(count_colour(g, 4), 10 * 2);
}

TEST(KitDrawing, ColoursAreMaskedToTheModesDepth) {
  Graphics g;
  set_mode(g, 18);
  set_colour(g, 0x1C);
  fill_rect(g, 0, 0, 0, 0);
  EXPECT_EQ(pixel(g, 0, 0), 0x0C);
}

TEST(KitDrawing, LinesReachBothEndsAndMoveThePosition) {
  Graphics g;
  set_mode(g, 19);
  set_colour(g, 7);
  move_to(g, 5, 5);
  draw_to(g, 15, 10);
  EXPECT_EQ(pixel(g, 5, 5), 7);
  EXPECT_EQ(pixel(g, 15, 10), 7);
  EXPECT_EQ(count_colour(g, 7), 11);  // one pixel per column of a shallow line
  EXPECT_EQ(g.x, 15);
  EXPECT_EQ(g.y, 10);
  draw_to(g, -40, 10);  // off the screen: clipped, not wrapped
  EXPECT_EQ(pixel(g, 0, 10), 7);
  EXPECT_EQ(pixel(g, 319, 9), 0);
}

TEST(KitDrawing, DrawingGoesToTheActivePageWhileTheVisualOneShows) {
  Graphics g;
  set_mode(g, 16);
  set_active_page(g, 1);
  set_colour(g, 3);
  fill_rect(g, 0, 9, 0, 9);
  EXPECT_EQ(pixel(g, 5, 5, 1), 3);
  EXPECT_EQ(pixel(g, 5, 5, 0), 0);
  EXPECT_EQ(g.visual_page, 0);
  set_visual_page(g, 1);
  EXPECT_EQ(g.visual_page, 1);
  set_visual_page(g, 2);  // the mode has two pages
  EXPECT_EQ(g.visual_page, 1);
}

TEST(KitDrawing, TextIsKeptAtItsCellsAndDrawnInTheModesCellSize) {
  const FontSet fonts = dot_fonts();
  struct Case {
    int mode, cell_height;
  } cases[] = {{18, 16}, {16, 14}, {19, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Graphics g;
    g.fonts = &fonts;
    set_mode(g, c.mode);
    set_colour(g, 14);
    draw_text(g, 2, 10, "Hi");
    const CellGrid& cells = g.pages[0].cells;
    EXPECT_EQ(cells.at(10, 2).ch, 'H');
    EXPECT_EQ(cells.at(11, 2).ch, 'i');
    EXPECT_EQ(cells.at(11, 2).attr, 14);
    EXPECT_EQ(cells.at(12, 2).ch, 0);
    EXPECT_EQ(pixel(g, 80, 2 * c.cell_height), 14);  // column 10 is x 80
    EXPECT_EQ(pixel(g, 88, 2 * c.cell_height), 14);
    EXPECT_EQ(count_colour(g, 14), 2);
  }
}

TEST(KitDrawing, PixelsDrawnOverTextCellsTakeTheirCharactersAway) {
  const FontSet fonts = dot_fonts();
  Graphics g;
  g.fonts = &fonts;
  set_mode(g, 18);
  draw_text(g, 0, 0, "abc");
  fill_rect(g, 9, 9, 15, 15);  // one pixel of cell 1
  EXPECT_EQ(g.pages[0].cells.at(0, 0).ch, 'a');
  EXPECT_EQ(g.pages[0].cells.at(1, 0).ch, 0);
  EXPECT_EQ(g.pages[0].cells.at(2, 0).ch, 'c');
  draw_text(g, 29, 79, "xy");  // the last cell; the next is off the screen
  EXPECT_EQ(g.pages[0].cells.at(79, 29).ch, 'x');
}

TEST(KitDrawing, ConsoleFontsCoverCodePage437InEveryCellHeight) {
  const FontSet& fonts = console_fonts();
  for (int h : {8, 14, 16}) {
    ASSERT_NE(fonts.table(h), nullptr) << "console fonts (console-data) are needed";
    EXPECT_EQ(fonts.table(h)->missing(), 0) << h;
    // A letter has strokes; a blank has none.
    const uint8_t* a = fonts.table(h)->glyph('A');
    EXPECT_TRUE(std::any_of(a, a + h, [](uint8_t r) { return r != 0; })) << h;
    const uint8_t* blank = fonts.table(h)->glyph(' ');
    EXPECT_TRUE(std::all_of(blank, blank + h, [](uint8_t r) { return r == 0; })) << h;
  }
}

TEST(KitDrawing, Image16SavesAndRestoresTheAreaEvenAtTheEdge) {
  for (auto [x, y] : {std::pair{100, 50}, std::pair{630, 470}, std::pair{-8, -8}}) {
    SCOPED_TRACE(x);
    Graphics g;
    set_mode(g, 25);
    for (int i = 0; i < 640; ++i) {
      set_colour(g, i % 200 + 1);
      fill_rect(g, i, i, 0, 479);
    }
    const auto before = g.pages[0].pixels;
    const Image16 saved = save_image16(g, x, y);
    set_colour(g, 0);
    fill_rect(g, x, x + 15, y, y + 15);
    EXPECT_NE(g.pages[0].pixels, before);
    restore_image16(g, saved);
    EXPECT_EQ(g.pages[0].pixels, before);
  }
}

TEST(KitFades, FadesAreTimedWaitsThatEndAtTheirPalette) {
  pc::Machine m;
  Graphics g;
  set_mode(g, 19);
  const Palette original = g.palette;
  const uint32_t start = m.ticks;
  fade_out(g, m, 2);
  EXPECT_EQ(m.ticks - start, uint32_t(kFadeSteps * 2));
  EXPECT_EQ(g.palette, Palette{});
  g.palette = original;
  set_active_page(g, 0);
  fade_in(g, m, 0, 0);  // no delay: at once
  EXPECT_EQ(m.ticks - start, uint32_t(kFadeSteps * 2));
  EXPECT_EQ(g.palette, original);
}

TEST(KitFades, FadeInShowsThePageItWasDrawnOn) {
  pc::Machine m;
  Graphics g;
  set_mode(g, 16);
  set_active_page(g, 1);
  g.palette[3] = {10, 20, 30};
  fade_in(g, m, 1, 1);
  EXPECT_EQ(g.visual_page, 1);
  EXPECT_EQ(g.palette[3], (Dac{10, 20, 30}));
}

}  // namespace
}  // namespace htx::kit
