// Glyphs for text drawn as pixels at text cells: 8 pixels wide, 8, 14 or 16
// rows high, one for each code page 437 byte. They come from the console
// fonts (PSF files with a Unicode table) installed on the system, read at run
// time; the font's Unicode table says which glyph shows which byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace htx::kit {

// One PSF file: its glyphs and, for each code page 437 byte, the glyph that
// shows it (when the font's Unicode table names that character).
struct PsfFont {
  int height = 0;
  std::vector<uint8_t> glyphs;  // height bytes per glyph, bit 7 the leftmost pixel
  std::array<int, 256> glyph_of_byte{};  // -1: the font lacks it
};

// Reads a PSF (version 1 or 2, gzip-compressed or not) font that is 8
// pixels wide; nothing when the bytes are not one.
std::optional<PsfFont> parse_psf(std::span<const uint8_t> bytes);
std::optional<PsfFont> load_psf_file(const std::string& path);

// Glyphs of one height for all 256 bytes, each taken from the first font
// that has it.
struct GlyphTable {
  int height = 0;
  std::vector<uint8_t> rows;  // 256 * height
  std::array<bool, 256> present{};
  const uint8_t* glyph(uint8_t ch) const { return rows.data() + size_t(ch) * height; }
  int missing() const;
};

class FontSet {
 public:
  // The glyph rows for a cell height (8, 14 or 16), or null when no font of
  // any height could be read.
  const GlyphTable* table(int height) const;

  // Adds a font to the fonts of its height; it fills only the bytes that the
  // fonts added before it lack.
  void add(const PsfFont& font);
  // Bytes no font of that height has are drawn from another height's glyph,
  // stretched or squeezed row by row.
  void fill_gaps();
  bool empty() const;

 private:
  std::array<GlyphTable, 3> tables_;  // heights 8, 14, 16
};

// The system's console fonts (default8x16 and the 8 x 8 and 8 x 14 fonts
// whose tables cover code page 437), read once. HTX_FONT_DIR names another
// directory to read them from.
const FontSet& console_fonts();

}  // namespace htx::kit
