#include "platform/backends/terminal/picture_painter.h"

#include <algorithm>
#include <vector>

#include "platform/backends/terminal/chafa_library.h"
#include "platform/backends/terminal/screen_renderer.h"
#include "platform/kit/palette.h"
#include "platform/pc/cp437.h"

namespace htx::term {

namespace {

// A terminal cell's colour in the form the depth sends it: packed RGB in
// 24-bit colour, else an index of the terminal's palette. -1: the
// terminal's own colour.
using ColourCode = int;

Rgb rgb_of(const pc::PaletteEntry& e) {
  return {kit::dac_to_8bit(e.red), kit::dac_to_8bit(e.green), kit::dac_to_8bit(e.blue)};
}

int nearest_vga(Rgb c, int count) {
  int best = 0;
  long best_distance = -1;
  for (int i = 0; i < count; ++i) {
    const Rgb& p = pc::kTextPalette[size_t(i)];
    const long dr = long(p.r) - c.r, dg = long(p.g) - c.g, db = long(p.b) - c.b;
    const long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) best = i, best_distance = distance;
  }
  return best;
}

ColourCode code_for(Rgb c, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::truecolor: return (c.r << 16) | (c.g << 8) | c.b;
    case ColourDepth::indexed256: return nearest_xterm256(c);
    case ColourDepth::ansi16: {
      const AnsiColour a = ansi_for_vga(nearest_vga(c, 16));
      return a.number + (a.bright ? 8 : 0);
    }
    case ColourDepth::ansi8: return ansi_for_vga(nearest_vga(c, 8)).number;
    case ColourDepth::monochrome: return -1;
  }
  return -1;
}

void append_colour(std::string& out, ColourCode code, bool foreground, ColourDepth depth) {
  if (code < 0 || depth == ColourDepth::monochrome) return;
  out += ";";
  if (depth == ColourDepth::truecolor) {
    out += foreground ? "38;2;" : "48;2;";
    out += std::to_string((code >> 16) & 0xFF) + ";" + std::to_string((code >> 8) & 0xFF) + ";" +
           std::to_string(code & 0xFF);
  } else if (depth == ColourDepth::indexed256) {
    out += (foreground ? "38;5;" : "48;5;") + std::to_string(code);
  } else if (code < 8) {
    out += std::to_string((foreground ? 30 : 40) + code);
  } else {
    out += std::to_string((foreground ? 90 : 100) + code - 8);
  }
}

void move_to(std::string& out, int row, int col) {
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

ChafaCanvasMode canvas_mode_for(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::truecolor: return CHAFA_CANVAS_MODE_TRUECOLOR;
    // Never the first sixteen: users theme them.
    case ColourDepth::indexed256: return CHAFA_CANVAS_MODE_INDEXED_240;
    case ColourDepth::ansi16: return CHAFA_CANVAS_MODE_INDEXED_16;
    case ColourDepth::ansi8: return CHAFA_CANVAS_MODE_INDEXED_8;
    case ColourDepth::monochrome: return CHAFA_CANVAS_MODE_FGBG;
  }
  return CHAFA_CANVAS_MODE_TRUECOLOR;
}

// The visible page through its palette, as the 8-bit RGBA chafa reads.
std::vector<uint8_t> rgba_of(const pc::ScreenView& view) {
  std::array<uint32_t, 256> lut{};
  for (size_t i = 0; i < lut.size() && i < view.palette.size(); ++i) {
    const Rgb c = rgb_of(view.palette[i]);
    lut[i] = uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | 0xFF000000u;
  }
  std::vector<uint8_t> rgba(view.pixels.size() * 4);
  for (size_t i = 0; i < view.pixels.size(); ++i) {
    const uint32_t v = lut[view.pixels[i]];
    rgba[i * 4] = uint8_t(v);
    rgba[i * 4 + 1] = uint8_t(v >> 8);
    rgba[i * 4 + 2] = uint8_t(v >> 16);
    rgba[i * 4 + 3] = 0xFF;
  }
  return rgba;
}

// The mean colour of the picture under a terminal cell: the background
// of a character written over it.
Rgb mean_under_cell(const pc::ScreenView& view, const PictureFit& fit, int c, int r) {
  const int x0 = c * view.width / fit.cols, x1 = std::max(x0 + 1, (c + 1) * view.width / fit.cols);
  const int y0 = r * view.height / fit.rows, y1 = std::max(y0 + 1, (r + 1) * view.height / fit.rows);
  uint64_t sum[3] = {0, 0, 0};
  uint64_t count = 0;
  for (int y = y0; y < y1 && y < view.height; ++y)
    for (int x = x0; x < x1 && x < view.width; ++x) {
      const Rgb p = rgb_of(view.palette[view.pixels[size_t(y) * size_t(view.width) + size_t(x)]]);
      sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, ++count;
    }
  if (count == 0) return {0, 0, 0};
  return {uint8_t(sum[0] / count), uint8_t(sum[1] / count), uint8_t(sum[2] / count)};
}

// The colours a cell is written in; -2: none sent yet on this row.
struct Pen {
  ColourCode fg = -2, bg = -2;
  bool operator==(const Pen&) const = default;
};

// Only a change of pen is sent: most cells share their neighbour's.
void change_pen(std::string& out, Pen& pen, Pen to, ColourDepth depth) {
  if (to == pen) return;
  out += "\x1b[0";
  append_colour(out, to.fg, true, depth);
  append_colour(out, to.bg, false, depth);
  out += "m";
  pen = to;
}

}  // namespace

// The characters written over the picture, placed on the terminal cells
// of the fitted picture (row by row, fit.cols x fit.rows; 0: none). A run
// of characters keeps its letters side by side, whatever the scale, so a
// word stays a word.
struct PicturePainter::Overlay {
  std::vector<uint8_t> ch;
  std::vector<uint8_t> colour;
  bool any = false;

  Overlay(const pc::ScreenView& view, const PictureFit& fit)
      : ch(size_t(fit.cols) * size_t(fit.rows), 0), colour(ch.size(), 0) {
    for (int row = 0; row < view.rows; ++row) {
      int next_col = -1;  // the terminal column the run goes on at
      for (int col = 0; col < view.cols; ++col) {
        const size_t at = (size_t(row) * size_t(view.cols) + size_t(col)) * 2;
        const uint8_t c = at + 1 < view.cells.size() ? view.cells[at] : 0;
        // Blanks written between words belong to the text: the words stay
        // one line.
        if (c == 0) {
          next_col = -1;
          continue;
        }
        const Pixel place = terminal_cell_of(fit, view.cols, view.rows, col, row);
        const int tcol = next_col >= 0 ? next_col : place.x;
        next_col = tcol + 1;
        if (tcol >= fit.col + fit.cols) continue;
        const size_t i = size_t(place.y - fit.row) * size_t(fit.cols) + size_t(tcol - fit.col);
        ch[i] = c;
        colour[i] = view.cells[at + 1];
        any = true;
      }
    }
  }
  uint8_t at(int c, int r, const PictureFit& fit) const { return ch[size_t(r) * size_t(fit.cols) + size_t(c)]; }
  // A character's pen: its own colour on the mean of the picture under it.
  Pen text_pen(const pc::ScreenView& view, const PictureFit& fit, int c, int r, ColourDepth depth) const {
    return {code_for(rgb_of(view.palette[colour[size_t(r) * size_t(fit.cols) + size_t(c)]]), depth),
            code_for(mean_under_cell(view, fit, c, r), depth)};
  }
};

struct PicturePainter::Chafa {
  ChafaSymbolMap* symbols = nullptr;
  ChafaTermInfo* term_info = nullptr;
  ~Chafa() {
    if (symbols) chafa_library()->symbol_map_unref(symbols);
    if (term_info) chafa_library()->term_info_unref(term_info);
  }
};

PicturePainter::PicturePainter(PictureForm form, ColourDepth depth, bool ascii_only)
    : form_(form), depth_(depth), ascii_only_(ascii_only), lib_(chafa_library()),
      chafa_(std::make_unique<Chafa>()) {
  chafa_->symbols = lib_->symbol_map_new();
  if (ascii_only_) {
    lib_->symbol_map_add_by_tags(chafa_->symbols, CHAFA_SYMBOL_TAG_ASCII);
  } else {
    lib_->symbol_map_add_by_tags(
        chafa_->symbols,
        ChafaSymbolTags(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER | CHAFA_SYMBOL_TAG_SPACE));
    // A symbol two cells wide would push the rest of its row along.
    lib_->symbol_map_remove_by_tags(chafa_->symbols, CHAFA_SYMBOL_TAG_WIDE);
  }
  // The sequences of every form, whichever terminal this is: the form was
  // chosen already, by the user or from the environment.
  chafa_->term_info = lib_->term_db_get_fallback_info(lib_->term_db_get_default());
  // Kitty's images lie under the cells that have a background colour of
  // their own, so the text written over the picture shows on top.
  lib_->term_info_set_seq(chafa_->term_info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1,
                          "\033_Ga=T,f=%1,s=%2,v=%3,c=%4,r=%5,z=-1073741825,q=2,m=1\033\\",
                          nullptr);
}

PicturePainter::~PicturePainter() = default;

bool PicturePainter::available() { return chafa_library() != nullptr; }

void PicturePainter::append_removal(std::string& out) const {
  if (form_ == PictureForm::kitty) out += "\x1b_Ga=d,d=A,q=2\x1b\\";
}

void PicturePainter::paint(const pc::ScreenView& view, const PictureFit& fit, CellPixels cell,
                           std::string& out) {
  if (!view.graphics || view.width <= 0 || view.height <= 0 || fit.cols <= 0 || fit.rows <= 0 ||
      view.pixels.size() < size_t(view.width) * size_t(view.height) || view.palette.size() < 256)
    return;
  const Overlay overlay(view, fit);
  if (form_ == PictureForm::symbols) paint_symbols(view, fit, overlay, out);
  else paint_image(view, fit, cell, overlay, out);
}

void PicturePainter::paint_symbols(const pc::ScreenView& view, const PictureFit& fit,
                                   const Overlay& overlay, std::string& out) {
  ChafaCanvasConfig* config = lib_->canvas_config_new();
  lib_->canvas_config_set_geometry(config, fit.cols, fit.rows);
  lib_->canvas_config_set_canvas_mode(config, canvas_mode_for(depth_));
  lib_->canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
  lib_->canvas_config_set_symbol_map(config, chafa_->symbols);
  ChafaCanvas* canvas = lib_->canvas_new(config);
  const std::vector<uint8_t> rgba = rgba_of(view);
  lib_->canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), view.width,
                               view.height, view.width * 4);
  const GlyphTable& glyphs = ascii_only_ ? ascii_glyphs() : cp437_glyphs();
  for (int r = 0; r < fit.rows; ++r) {
    move_to(out, fit.row + r, fit.col);
    Pen pen;
    for (int c = 0; c < fit.cols; ++c) {
      const uint8_t text = overlay.at(c, r, fit);
      Pen cell;
      if (text != 0) {
        cell = overlay.text_pen(view, fit, c, r, depth_);
      } else {
        int raw_fg = -1, raw_bg = -1;
        lib_->canvas_get_raw_colors_at(canvas, c, r, &raw_fg, &raw_bg);
        cell = {raw_fg, raw_bg};
      }
      change_pen(out, pen, cell, depth_);
      if (text != 0) {
        out.append(glyphs.bytes[text].data(), glyphs.length[text]);
      } else {
        const gunichar symbol = lib_->canvas_get_char_at(canvas, c, r);
        pc::append_utf8(out, symbol >= 0x20 ? char32_t(symbol) : U' ');
      }
    }
  }
  out += "\x1b[0m";
  lib_->canvas_unref(canvas);
  lib_->canvas_config_unref(config);
}

void PicturePainter::paint_image(const pc::ScreenView& view, const PictureFit& fit, CellPixels cell,
                                 const Overlay& overlay, std::string& out) {
  const bool known = cell.width > 0 && cell.height > 0;
  ChafaCanvasConfig* config = lib_->canvas_config_new();
  lib_->canvas_config_set_geometry(config, fit.cols, fit.rows);
  lib_->canvas_config_set_cell_geometry(config, known ? cell.width : 10, known ? cell.height : 20);
  lib_->canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  lib_->canvas_config_set_pixel_mode(
      config, form_ == PictureForm::kitty ? CHAFA_PIXEL_MODE_KITTY : CHAFA_PIXEL_MODE_SIXELS);
  ChafaCanvas* canvas = lib_->canvas_new(config);
  const std::vector<uint8_t> rgba = rgba_of(view);
  lib_->canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), view.width,
                               view.height, view.width * 4);
  // One image at a time: the one shown before goes first.
  append_removal(out);
  move_to(out, fit.row, fit.col);
  GString* image = lib_->canvas_print(canvas, chafa_->term_info);
  out.append(image->str, image->len);
  lib_->string_free(image, TRUE);
  lib_->canvas_unref(canvas);
  lib_->canvas_config_unref(config);
  if (!overlay.any) return;
  const GlyphTable& glyphs = ascii_only_ ? ascii_glyphs() : cp437_glyphs();
  for (int r = 0; r < fit.rows; ++r) {
    int next = -1;  // the column the terminal writes at next, on this row
    Pen pen;
    for (int c = 0; c < fit.cols; ++c) {
      const uint8_t text = overlay.at(c, r, fit);
      if (text == 0) continue;
      if (c != next) move_to(out, fit.row + r, fit.col + c);
      change_pen(out, pen, overlay.text_pen(view, fit, c, r, depth_), depth_);
      out.append(glyphs.bytes[text].data(), glyphs.length[text]);
      next = c + 1;
    }
  }
  out += "\x1b[0m";
}

}  // namespace htx::term
