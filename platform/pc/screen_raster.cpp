#include "platform/pc/screen_raster.h"

#include "platform/kit/palette.h"
#include "platform/pc/attribute_look.h"

namespace htx::pc {

namespace {

constexpr int kCellWidth = 8;

// The scan lines of the font's cell the cursor covers: the BIOS shape is
// given in the adapter's own cell lines and scaled to the font's.
bool cursor_rows(const ScreenView& view, int font_height, int& first, int& last) {
  if (view.cursor_start & 0x20) return false;  // the shape's switch-off bit
  const int start = view.cursor_start & 0x1F;
  const int end = view.cursor_end & 0x1F;
  const int lines = view.cell_lines > 0 ? view.cell_lines : 8;
  if (start > end || start >= lines) return false;
  first = start * font_height / lines;
  last = ((end < lines ? end : lines - 1) + 1) * font_height / lines - 1;
  return last >= first;
}

void draw_cell(RgbImage& out, const ScreenView& view, const kit::GlyphTable* font, int height,
               int row, int col, BlinkPhase phase) {
  const size_t at = size_t(row * view.cols + col) * 2;
  const uint8_t ch = view.cells[at], attr = view.cells[at + 1];
  const Look look = view.monochrome ? mono_look(attr, view.blink) : colour_look(attr, view.blink);
  // A blinking character is drawn in the visible half of its cycle only.
  const bool glyph_shown = !look.blink || phase.characters_shown;
  const Rgb8 fg = kTextPalette[size_t(look.foreground)], bg = kTextPalette[size_t(look.background)];
  const uint8_t* glyph = font ? font->glyph(ch) : nullptr;
  int cursor_first = 0, cursor_last = -1;
  const bool cursor_here = view.cursor_visible && phase.cursor_shown && row == view.cursor_row &&
                           col == view.cursor_col && cursor_rows(view, height, cursor_first, cursor_last);
  const int x0 = col * kCellWidth, y0 = row * height;
  for (int r = 0; r < height; ++r) {
    uint8_t bits = glyph && glyph_shown ? glyph[r] : 0;
    // The underline is the cell's second-to-last scan line, as on the
    // monochrome adapter's 14-line cell.
    if (look.underline && glyph_shown && r == height - 2) bits = 0xFF;
    if (cursor_here && r >= cursor_first && r <= cursor_last) bits = 0xFF;
    uint8_t* to = &out.rgb[(size_t(y0 + r) * size_t(out.width) + size_t(x0)) * 3];
    for (int b = 0; b < kCellWidth; ++b, to += 3) {
      const Rgb8& c = (bits & (0x80 >> b)) ? fg : bg;
      to[0] = c.r;
      to[1] = c.g;
      to[2] = c.b;
    }
  }
}

void rasterise_graphics(const ScreenView& view, RgbImage& out) {
  std::array<Rgb8, 256> colours{};
  for (size_t i = 0; i < colours.size() && i < view.palette.size(); ++i)
    colours[i] = {kit::dac_to_8bit(view.palette[i].red), kit::dac_to_8bit(view.palette[i].green),
                  kit::dac_to_8bit(view.palette[i].blue)};
  const size_t pixels = size_t(out.width) * size_t(out.height);
  uint8_t* to = out.rgb.data();
  for (size_t i = 0; i < pixels; ++i, to += 3) {
    const Rgb8 c = i < view.pixels.size() ? colours[view.pixels[i]] : Rgb8{};
    to[0] = c.r;
    to[1] = c.g;
    to[2] = c.b;
  }
}

}  // namespace

void raster_size(const ScreenView& view, int font_height, int& width, int& height) {
  if (view.graphics) {
    width = view.width;
    height = view.height;
  } else {
    width = view.cols * kCellWidth;
    height = view.rows * font_height;
  }
}

void rasterise(const ScreenView& view, const kit::GlyphTable* font, BlinkPhase phase, RgbImage& out) {
  const int font_height = font && font->height > 0 ? font->height : 16;
  raster_size(view, font_height, out.width, out.height);
  out.rgb.resize(size_t(out.width) * size_t(out.height) * 3);
  if (view.graphics) {
    rasterise_graphics(view, out);
    return;
  }
  if (view.cells.size() < size_t(view.rows) * size_t(view.cols) * 2) return;
  for (int row = 0; row < view.rows; ++row)
    for (int col = 0; col < view.cols; ++col) draw_cell(out, view, font, font_height, row, col, phase);
}

}  // namespace htx::pc
