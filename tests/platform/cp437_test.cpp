/*
 * Checks the conversions between code page 437 bytes, Unicode and UTF-8 against one another. A
 * round trip over the 256 byte values shows that no two bytes share a character; the other tests
 * pin chosen glyphs, look-alikes, and the '?' that stands in for input with no code page 437 form.
 */
#include "platform/pc/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace htx::pc {
namespace {

TEST(Cp437, EveryByteRoundTripsThroughUnicodeAndUtf8) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    const char32_t cp = cp437_to_unicode(byte);
    EXPECT_EQ(unicode_to_cp437(cp), byte) << b;
    std::string utf8;
    append_utf8(utf8, cp);
    size_t pos = 0;
    EXPECT_EQ(decode_utf8(utf8, pos), cp) << b;
    EXPECT_EQ(pos, utf8.size());
  }
}

TEST(Cp437, PcSymbolsAndBoxDrawing) {
  const struct {
    uint8_t byte;
    const char* utf8;
  } cases[] = {{0x01, "☺"}, {0x02, "☻"}, {0x03, "♥"}, {0x10, "►"}, {0x1F, "▼"},
               {0x7F, "⌂"}, {0xB0, "░"}, {0xB3, "│"}, {0xC9, "╔"}, {0xCD, "═"},
               {0xDB, "█"}, {0xE1, "ß"}, {0xF0, "≡"}, {0xFE, "■"}, {'A', "A"}};
  for (const auto& c : cases)
    EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
}

// Look-alikes map one way: β becomes 0xE1, yet that byte converts back to ß, as the table above
// expects.
TEST(Cp437, LookAlikesAndMissingCharacters) {
  EXPECT_EQ(unicode_to_cp437(U'β'), 0xE1);
  EXPECT_EQ(unicode_to_cp437(U'\u2126'), 0xEA);
  EXPECT_FALSE(unicode_to_cp437(U'€').has_value());
  EXPECT_FALSE(unicode_to_cp437(U'\U0001F600').has_value());
  // A well-formed character without a byte costs one '?' for its whole three-byte sequence, while
  // malformed input costs one per byte.
  EXPECT_EQ(utf8_to_cp437("a€╔"), std::string("a?\xC9"));
}

TEST(Utf8, MalformedInputIsSkippedOneByteAtATime) {
  const struct {
    std::string text;
    std::string cp437;
  } cases[] = {
      {"\xC3", "?"},                // truncated
      {"\xE2\x95", "??"},           // truncated three-byte form
      {"\xC0\xAF", "??"},           // overlong '/'
      {"\xED\xA0\x80", "???"},      // surrogate
      {"\x80x", "?x"},              // stray continuation
      {"\xF4\x90\x80\x80", "????"}, // past U+10FFFF
      {"\xC3\xA9", "\x82"},         // é
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_to_cp437(c.text), c.cp437);
}

}  // namespace
}  // namespace htx::pc
