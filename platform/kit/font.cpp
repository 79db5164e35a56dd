#include "platform/kit/font.h"

#include "platform/libs/image_libraries.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/pc/cp437.h"

namespace htx::kit {

namespace {

uint32_t le32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

// Code points that name each glyph, in table order.
using GlyphNames = std::vector<std::vector<char32_t>>;

// Version 1 tables: 16-bit little-endian code points, FFFEh starts a
// sequence (ignored here), FFFFh ends a glyph's entry.
GlyphNames psf1_names(std::span<const uint8_t> table, size_t count) {
  GlyphNames names(count);
  size_t glyph = 0;
  bool in_sequence = false;
  for (size_t i = 0; i + 1 < table.size() && glyph < count; i += 2) {
    const char32_t u = table[i] | table[i + 1] << 8;
    if (u == 0xFFFF) {
      ++glyph;
      in_sequence = false;
    } else if (u == 0xFFFE) {
      in_sequence = true;
    } else if (!in_sequence) {
      names[glyph].push_back(u);
    }
  }
  return names;
}

// Version 2 tables: UTF-8, FEh starts a sequence, FFh ends the entry.
GlyphNames psf2_names(std::span<const uint8_t> table, size_t count) {
  GlyphNames names(count);
  size_t glyph = 0;
  bool in_sequence = false;
  const std::string_view text(reinterpret_cast<const char*>(table.data()), table.size());
  size_t pos = 0;
  while (pos < text.size() && glyph < count) {
    const uint8_t b = uint8_t(text[pos]);
    if (b == 0xFF) {
      ++glyph;
      in_sequence = false;
      ++pos;
    } else if (b == 0xFE) {
      in_sequence = true;
      ++pos;
    } else if (auto u = pc::decode_utf8(text, pos); u && !in_sequence) {
      names[glyph].push_back(*u);
    }
  }
  return names;
}

void map_bytes(PsfFont& font, const GlyphNames& names) {
  font.glyph_of_byte.fill(-1);
  std::unordered_map<char32_t, int> glyph_of;
  for (size_t g = 0; g < names.size(); ++g)
    for (char32_t u : names[g]) glyph_of.emplace(u, int(g));
  for (int b = 0; b < 256; ++b) {
    char32_t u = pc::cp437_to_unicode(uint8_t(b));
    if (b == 0 || b == 0xFF) u = U' ';  // blanks
    if (auto it = glyph_of.find(u); it != glyph_of.end()) font.glyph_of_byte[b] = it->second;
  }
  // A font that names a look-alike (ß for β) still gives the byte a glyph.
  for (const auto& [u, g] : glyph_of) {
    auto b = pc::unicode_to_cp437(u);
    if (b && font.glyph_of_byte[*b] < 0) font.glyph_of_byte[*b] = g;
  }
}

std::vector<uint8_t> inflate_gzip(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> out;
  z_stream z{};
  if (!load_zlib() || inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return out;
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = uInt(bytes.size());
  uint8_t chunk[16384];
  int rc = Z_OK;
  while (rc == Z_OK && out.size() < (8u << 20)) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END) out.clear();
  return out;
}

}  // namespace

std::optional<PsfFont> parse_psf(std::span<const uint8_t> bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B) {
    const std::vector<uint8_t> plain = inflate_gzip(bytes);
    if (plain.empty() || (plain.size() >= 2 && plain[0] == 0x1F && plain[1] == 0x8B))
      return std::nullopt;
    return parse_psf(plain);
  }
  PsfFont font;
  size_t count = 0;
  size_t header = 0;
  size_t glyph_bytes = 0;
  bool has_table = false;
  bool version2 = false;
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
    count = (bytes[2] & 1) ? 512 : 256;
    has_table = (bytes[2] & 6) != 0;
    glyph_bytes = bytes[3];
    header = 4;
  } else if (bytes.size() >= 32 && le32(bytes, 0) == 0x864AB572) {
    header = le32(bytes, 8);
    has_table = (le32(bytes, 12) & 1) != 0;
    count = le32(bytes, 16);
    glyph_bytes = le32(bytes, 20);
    if (le32(bytes, 28) != 8 || le32(bytes, 24) != glyph_bytes) return std::nullopt;
    version2 = true;
  } else {
    return std::nullopt;
  }
  if (glyph_bytes < 1 || glyph_bytes > 32 || count == 0 || count > 65536 || header > bytes.size() ||
      (bytes.size() - header) / glyph_bytes < count)
    return std::nullopt;
  font.height = int(glyph_bytes);
  font.glyphs.assign(bytes.begin() + header, bytes.begin() + header + count * glyph_bytes);
  const auto table = bytes.subspan(header + count * glyph_bytes);
  if (has_table) {
    map_bytes(font, version2 ? psf2_names(table, count) : psf1_names(table, count));
  } else {
    for (int b = 0; b < 256; ++b) font.glyph_of_byte[b] = size_t(b) < count ? b : -1;
  }
  return font;
}

std::optional<PsfFont> load_psf_file(const std::string& path) {
  if (!load_zlib()) return std::nullopt;  // as a font that cannot be read
  gzFile f = gzopen(path.c_str(), "rb");  // reads plain files too
  if (!f) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  int n;
  while ((n = gzread(f, chunk, sizeof chunk)) > 0 && bytes.size() < (8u << 20))
    bytes.insert(bytes.end(), chunk, chunk + n);
  gzclose(f);
  return parse_psf(bytes);
}

int GlyphTable::missing() const {
  return int(std::count(present.begin(), present.end(), false));
}

namespace {
int table_index(int height) { return height <= 8 ? 0 : height <= 14 ? 1 : 2; }
constexpr int kHeights[3] = {8, 14, 16};
}  // namespace

void FontSet::add(const PsfFont& font) {
  if (font.height != 8 && font.height != 14 && font.height != 16) return;
  GlyphTable& t = tables_[table_index(font.height)];
  if (t.rows.empty()) {
    t.height = font.height;
    t.rows.assign(size_t(256) * font.height, 0);
  }
  for (int b = 0; b < 256; ++b) {
    const int g = font.glyph_of_byte[b];
    if (t.present[b] || g < 0) continue;
    std::copy_n(font.glyphs.begin() + size_t(g) * font.height, font.height,
                t.rows.begin() + size_t(b) * font.height);
    t.present[b] = true;
  }
}

void FontSet::fill_gaps() {
  for (int i = 0; i < 3; ++i) {
    GlyphTable& t = tables_[i];
    if (t.rows.empty()) {
      t.height = kHeights[i];
      t.rows.assign(size_t(256) * t.height, 0);
    }
    for (int b = 0; b < 256; ++b) {
      if (t.present[b]) continue;
      for (int j : {2, 1, 0}) {
        const GlyphTable& from = tables_[j];
        if (j == i || from.rows.empty() || !from.present[b]) continue;
        for (int r = 0; r < t.height; ++r)
          t.rows[size_t(b) * t.height + r] = from.glyph(uint8_t(b))[r * from.height / t.height];
        t.present[b] = true;
        break;
      }
    }
  }
}

bool FontSet::empty() const {
  return std::all_of(tables_.begin(), tables_.end(),
                     [](const GlyphTable& t) { return t.missing() == 256; });
}

const GlyphTable* FontSet::table(int height) const {
  const GlyphTable& t = tables_[table_index(height)];
  return t.rows.empty() ? nullptr : &t;
}

const FontSet& console_fonts() {
  static const FontSet fonts = [] {
    FontSet set;
    const char* dir_env = std::getenv("HTX_FONT_DIR");
    const std::string dir = dir_env && *dir_env ? dir_env : "/usr/share/consolefonts";
    // In order of preference; later fonts fill only what earlier ones lack.
    static const char* const kFiles[] = {
        "default8x16.psf.gz", "cp850-8x16.psf.gz", "cp865-8x16.psf.gz",
        "cp850-8x14.psf.gz",  "cp865-8x14.psf.gz", "alt-8x14.psf.gz",
        "cp850-8x8.psf.gz",   "cp865-8x8.psf.gz",  "alt-8x8.psf.gz",
    };
    for (const char* name : kFiles)
      if (auto font = load_psf_file(dir + "/" + name)) set.add(*font);
    set.fill_gaps();
    return set;
  }();
  return fonts;
}

}  // namespace htx::kit
