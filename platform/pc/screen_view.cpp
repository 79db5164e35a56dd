#include "platform/pc/screen_view.h"

#include "platform/pc/machine.h"

namespace htx::pc {

ScreenView visible_screen(const Machine& m) {
  ScreenView view;
  view.mode = m.video_mode;
  view.blink = m.blink;
  view.monochrome = m.video_mode == 7;
  view.cells = std::span<const uint8_t>(m.video_ram.data(), m.video_ram.size());
  view.rows = kTextRows;
  view.cols = kTextCols;
  view.cursor_visible = cursor_shown(m);
  view.cursor_row = m.cursor_row;
  view.cursor_col = m.cursor_col;
  view.cursor_start = m.cursor_start;
  view.cursor_end = m.cursor_end;
  // The monochrome adapter's cell is 14 scan lines high, the colour ones' 8.
  view.cell_lines = view.monochrome ? 14 : 8;
  const kit::Graphics& g = m.graphics;
  if (g.active()) {
    // The text over a picture is what the kit wrote at its cells.
    const kit::Page& page = g.pages[size_t(g.visual_page)];
    view.graphics = true;
    view.cells = page.cells.bytes();
    view.rows = g.mode->rows();
    view.cols = g.mode->columns();
    view.cursor_visible = false;
    view.cell_lines = g.mode->cell_height;
    view.page = g.visual_page;
    view.width = g.mode->width;
    view.height = g.mode->height;
    view.pixels = page.pixels;
    static_assert(sizeof(PaletteEntry) == sizeof(kit::Dac));
    view.palette = std::span<const PaletteEntry>(
        reinterpret_cast<const PaletteEntry*>(g.palette.data()), g.palette.size());
  }
  return view;
}

}  // namespace htx::pc
