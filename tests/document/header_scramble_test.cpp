// Scrambled headers: the unscrambling steps with a stand-in generator, and
// the refusal while the document compiler's generator is unknown.
#include <gtest/gtest.h>

#include <vector>

#include "engine/document/header_scramble.h"

namespace htx {
namespace {

uint16_t seed_plus_one(uint16_t source) { return uint16_t(source + 1); }
uint16_t count_up(uint16_t& state) { return state++; }

TEST(HeaderScramble, PairsAreXoredLowByteFirstAndTheKeystreamRepeats) {
  const ScrambleGenerator toy{seed_plus_one, count_up, 2};
  std::vector<uint8_t> header(16, 0);
  header[5] = 0x12;
  header[6] = 0x34;  // seed 1235h: words 1235h, 1236h, then again
  std::vector<uint8_t> scratch(8);
  ASSERT_TRUE(unscramble_header(header.data(), 15, scratch.data(), scratch.size(), toy));
  const uint8_t expected[] = {0x35, 0x12, 0x36, 0x12, 0x35, 0x12, 0x36};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(header[size_t(8 + i)], expected[i]) << i;
  EXPECT_EQ(header[15], 0);  // past the header length
  EXPECT_EQ(header[7], 0);   // below byte 8
}

TEST(HeaderScramble, UnknownGeneratorOrNoScratchRefuses) {
  std::vector<uint8_t> header(32, 0);
  std::vector<uint8_t> scratch(2);
  EXPECT_FALSE(compiler_scramble_generator().known());
  EXPECT_FALSE(unscramble_header(header.data(), 32, scratch.data(), scratch.size(), compiler_scramble_generator()));
  const ScrambleGenerator toy{seed_plus_one, count_up, 4};
  EXPECT_FALSE(unscramble_header(header.data(), 32, scratch.data(), scratch.size(), toy));
}

}  // namespace
}  // namespace htx
