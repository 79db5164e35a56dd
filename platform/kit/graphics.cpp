#include "platform/kit/graphics.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kit/font.h"
#include "platform/pc/video_bios.h"

namespace htx::kit {

Surface Graphics::surface(int page) {
  Page& p = pages.at(size_t(page));
  return Surface(p.pixels.data(), mode->width, mode->height, mode->colours, &p.cells);
}

bool set_mode(Graphics& g, int mode) {
  if (pc::is_text_mode(mode)) {
    g.mode = nullptr;
    g.pages.clear();
    g.visual_page = g.active_page = 0;
    g.palette = vga_default_palette();
    g.mouse_limits = {0, 79, 0, 24};
    g.pointer = PointerShape::text_cell;
    return true;
  }
  const ModeInfo* info = find_mode(mode);
  if (!info) return false;
  g.mode = info;
  g.pages.assign(size_t(info->pages), Page{});
  for (Page& p : g.pages) {
    p.pixels.assign(size_t(info->width) * info->height, 0);
    p.cells = CellGrid(info->columns(), info->rows(), info->cell_width, info->cell_height);
  }
  g.visual_page = g.active_page = 0;
  g.palette = default_palette(*info);
  g.colour = 0;
  g.x = g.y = 0;
  g.mouse_limits = {0, info->max_x(), 0, info->max_y()};
  g.pointer = PointerShape::arrow;
  return true;
}

bool extended_init(Graphics& g, pc::DisplayKind display) {
  g.extended_ready = display == pc::DisplayKind::vga || display == pc::DisplayKind::vga_mono;
  return g.extended_ready;
}

void set_visual_page(Graphics& g, int page) {
  if (g.active() && page >= 0 && page < g.mode->pages) g.visual_page = page;
}

void set_active_page(Graphics& g, int page) {
  if (g.active() && page >= 0 && page < g.mode->pages) g.active_page = page;
}

void set_colour(Graphics& g, int colour) { g.colour = uint8_t(colour); }

void move_to(Graphics& g, int x, int y) {
  g.x = x;
  g.y = y;
}

void fill_rect(Graphics& g, int min_x, int max_x, int min_y, int max_y) {
  if (!g.active()) return;
  g.drawing_surface().fill_rect(min_x, min_y, max_x, max_y, g.colour);
}

void draw_to(Graphics& g, int x, int y) {
  if (g.active()) {
    // Bresenham's line; each pixel is clipped by the surface.
    Surface s = g.drawing_surface();
    long x0 = g.x, y0 = g.y;
    const long dx = std::labs(long(x) - x0), dy = -std::labs(long(y) - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    long err = dx + dy;
    for (;;) {
      s.put(int(x0), int(y0), g.colour);
      if (x0 == x && y0 == y) break;
      const long e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  }
  g.x = x;
  g.y = y;
}

void draw_text(Graphics& g, int row, int column, std::string_view cp437) {
  if (!g.active()) return;
  const ModeInfo& m = *g.mode;
  const GlyphTable* table = (g.fonts ? *g.fonts : console_fonts()).table(m.cell_height);
  Page& page = g.pages[size_t(g.active_page)];
  Surface s = g.drawing_surface();
  for (size_t i = 0; i < cp437.size(); ++i) {
    const int col = column + int(i);
    const uint8_t ch = uint8_t(cp437[i]);
    const int px = col * m.cell_width, py = row * m.cell_height;
    if (table) {
      const uint8_t* glyph = table->glyph(ch);
      for (int r = 0; r < m.cell_height; ++r)
        for (int b = 0; b < 8; ++b)
          if (glyph[r] & (0x80 >> b)) s.put(px + b, py + r, g.colour);
    }
    // The character is what the cell shows now: set it after its strokes.
    page.cells.set(col, row, TextCell{ch, g.colour});
  }
}

Image16 save_image16(Graphics& g, int x, int y) {
  Image16 image;
  image.x = x;
  image.y = y;
  if (!g.active()) return image;
  Surface s = g.drawing_surface();
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) image.pixels[size_t(r) * 16 + c] = s.get(x + c, y + r);
  return image;
}

void restore_image16(Graphics& g, const Image16& image) {
  if (!g.active()) return;
  Surface s = g.drawing_surface();
  for (int r = 0; r < 16; ++r) s.put_row(image.x, image.y + r, &image.pixels[size_t(r) * 16], 16);
}

void set_mouse_limits(Graphics& g, int min_x, int max_x, int min_y, int max_y) {
  if (min_x > max_x) std::swap(min_x, max_x);
  if (min_y > max_y) std::swap(min_y, max_y);
  g.mouse_limits = {min_x, max_x, min_y, max_y};
}

}  // namespace htx::kit
