#include "platform/backends/text_font.h"

#include <algorithm>

namespace htx {
namespace {

kit::GlyphTable table_of(const kit::PsfFont& psf) {
  kit::GlyphTable t;
  t.height = psf.height;
  t.rows.assign(size_t(256) * size_t(psf.height), 0);
  for (int b = 0; b < 256; ++b) {
    const int g = psf.glyph_of_byte[size_t(b)];
    if (g < 0) continue;
    std::copy_n(psf.glyphs.begin() + std::ptrdiff_t(g) * psf.height, psf.height,
                t.rows.begin() + std::ptrdiff_t(b) * psf.height);
    t.present[size_t(b)] = true;
  }
  return t;
}

// Characters a font lacks come from the console font of the same height.
void fill_from(kit::GlyphTable& t, const kit::GlyphTable* from) {
  if (!from || from->height != t.height) return;
  for (int b = 0; b < 256; ++b) {
    if (t.present[size_t(b)] || !from->present[size_t(b)]) continue;
    std::copy_n(from->glyph(uint8_t(b)), t.height, t.rows.begin() + std::ptrdiff_t(b) * t.height);
    t.present[size_t(b)] = true;
  }
}

}  // namespace

bool load_text_font(const std::string& font_file, kit::GlyphTable& font, int& missing,
                    std::string& error) {
  const kit::FontSet& console = kit::console_fonts();
  if (font_file.empty()) {
    const kit::GlyphTable* table = console.table(16);
    if (!table || table->missing() == 256) {
      error = "no console font found (install console-data, or name a PSF font with --font FILE)";
      return false;
    }
    font = *table;
  } else {
    const std::optional<kit::PsfFont> psf = kit::load_psf_file(font_file);
    if (!psf) {
      error = "cannot read the font " + font_file + " (a PSF console font 8 pixels wide)";
      return false;
    }
    font = table_of(*psf);
    fill_from(font, console.table(psf->height));
  }
  missing = font.missing();
  return true;
}

}  // namespace htx
