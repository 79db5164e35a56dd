#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/kit/font.h"

namespace htx::kit {
namespace {

void put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

// A version 2 font of three 8 x 2 glyphs whose table names them: glyph 0
// "A", glyph 1 the box corner U+250C and a sequence, glyph 2 nothing.
std::vector<uint8_t> psf2_font() {
  std::vector<uint8_t> f;
  put32(f, 0x864AB572);
  put32(f, 0);
  put32(f, 32);  // header size
  put32(f, 1);   // has a Unicode table
  put32(f, 3);   // glyphs
  put32(f, 2);   // bytes per glyph
  put32(f, 2);   // height
  put32(f, 8);   // width
  for (int b : {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}) f.push_back(uint8_t(b));
  for (int b : {int('A'), 0xFF, 0xE2, 0x94, 0x8C, 0xFE, int('x'), int('y'), 0xFF, 0xFF}) f.push_back(uint8_t(b));
  return f;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& plain) {
  std::vector<uint8_t> out(plain.size() + 64);
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  z.next_in = const_cast<Bytef*>(plain.data());
  z.avail_in = uInt(plain.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TEST(KitFonts, Psf2TableSaysWhichGlyphShowsEachByte) {
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    const auto bytes = compressed ? gzip(psf2_font()) : psf2_font();
    const auto font = parse_psf(bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->height, 2);
    EXPECT_EQ(font->glyph_of_byte['A'], 0);
    EXPECT_EQ(font->glyph_of_byte[0xDA], 1);  // code page 437's corner
    EXPECT_EQ(font->glyph_of_byte['x'], -1);  // only inside a sequence
    EXPECT_EQ(font->glyph_of_byte['B'], -1);
  }
}

TEST(KitFonts, Psf1WithoutTableIsInCodePageOrder) {
  std::vector<uint8_t> f = {0x36, 0x04, 0x00, 8};
  for (int g = 0; g < 256; ++g)
    for (int r = 0; r < 8; ++r) f.push_back(uint8_t(g));
  const auto font = parse_psf(f);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->height, 8);
  EXPECT_EQ(font->glyph_of_byte[0xB3], 0xB3);
  FontSet set;
  set.add(*font);
  set.fill_gaps();
  EXPECT_EQ(set.table(8)->glyph(0x41)[7], 0x41);
  // The other heights are drawn from it, row by row.
  EXPECT_EQ(set.table(16)->missing(), 0);
  EXPECT_EQ(set.table(16)->glyph(0x41)[15], 0x41);
}

TEST(KitFonts, DamagedFontsAreRefused) {
  std::vector<uint8_t> cut = psf2_font();
  cut.resize(36);
  std::vector<uint8_t> wide = psf2_font();
  wide[28] = 9;
  std::vector<uint8_t> bad_gzip = gzip(psf2_font());
  bad_gzip.resize(bad_gzip.size() / 2);
  for (const auto& bytes : {cut, wide, bad_gzip, std::vector<uint8_t>{1, 2, 3}})
    EXPECT_FALSE(parse_psf(bytes));
}

}  // namespace
}  // namespace htx::kit
