// Small streams written out bit by bit from the format's rules, and what
// expand_block makes of them: sound ones, cut ones and damaged ones.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "codec/stream_bits.h"
#include "engine/codec/codec.h"
#include "support/codec_harness.h"

namespace htx::codec::testing {
namespace {

// 0x41 'A' and 0x42 'B' as 8-bit fields, in the order they are sent.
constexpr const char* kA = "10000010";
constexpr const char* kB = "01000010";

// Symbol 256 in the method-2/3 distance model after its preload (symbol 0
// at count 65, every other count 1), with or without one more use of
// symbol 0: both times nine 1 bits.
constexpr const char* kModelledEnd = "111111111";

struct StreamCase {
  const char* name;
  StreamBits stream;
  uint16_t capacity;
  int16_t result;
  std::string bytes;  // the bytes produced, when result is not negative
};
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

std::vector<StreamCase> stream_cases() {
  std::vector<StreamCase> cases;

  // Method 0: A, B, then a match of length 2 (L = 0) at distance 2.
  cases.push_back({"PlainLiteralsAndShortMatch",
                   StreamBits().field(0, 3).bits("0").bits(kA).bits("0").bits(kB)
                       .bits("1 0").field(0, 3).field(2, 8)
                       .bits("1 1").field(0, 8),
                   100, 4, "ABAB"});

  // Method 0: ten literals, then length 10 through the escape L = 7,
  // V = 8, at distance 10.
  {
    StreamBits s;
    s.field(0, 3);
    for (char c : std::string("ABCDEFGHIJ")) s.bits("0").field(static_cast<uint8_t>(c), 8);
    s.bits("1 0").field(7, 3).field(8, 8).field(10, 8).bits("1 1").field(0, 8);
    cases.push_back({"PlainEscapedLength", s, 100, 20, "ABCDEFGHIJABCDEFGHIJ"});
  }

  // Method 0: 300 literals, then a match with high byte 1 (distance 300),
  // length 4 (L = 2).
  {
    StreamBits s;
    std::string expected;
    s.field(0, 3);
    for (int i = 0; i < 300; ++i) {
      const char c = static_cast<char>('a' + i % 26);
      expected += c;
      s.bits("0").field(static_cast<uint8_t>(c), 8);
    }
    s.bits("1 1").field(1, 8).field(2, 3).field(300 - 256, 8).bits("1 1").field(0, 8);
    expected += expected.substr(0, 4);
    cases.push_back({"PlainHighDistanceByte", s, 400, 304, expected});
  }

  // Method 1: 300 literals, then high byte 1 as a symbol of the preloaded
  // distance model (symbol 1 stands at rank 1: 0000001), length 3 (L = 1),
  // low byte 44, then bit 1 and symbol 256 (nine 1s).
  {
    StreamBits s;
    std::string expected;
    s.field(1, 3);
    for (int i = 0; i < 300; ++i) {
      const char c = static_cast<char>('A' + i % 23);
      expected += c;
      s.bits("0").field(static_cast<uint8_t>(c), 8);
    }
    s.bits("1 1").bits("0000001").field(1, 3).field(44, 8).bits("1 1").bits("111111111");
    expected += expected.substr(0, 3);
    cases.push_back({"AdaptiveDistanceHighByte", s, 400, 303, expected});
  }

  // Method 2: A, then the end code.
  cases.push_back({"ModelledLiteralThenEnd",
                   StreamBits().field(2, 3).bits("0").bits(kA).bits("1").bits(kModelledEnd),
                   100, 1, "A"});

  // Method 2: A, B, then high byte 0 (000 after the preload), length 2
  // (symbol 0 of the preloaded length model: six 0s), low byte 2.
  cases.push_back({"ModelledShortMatch",
                   StreamBits().field(2, 3).bits("0").bits(kA).bits("0").bits(kB)
                       .bits("1").bits("000").bits("000000").field(2, 8)
                       .bits("1").bits(kModelledEnd),
                   100, 4, "ABAB"});

  // Method 3: literal symbols of a fresh model: 0 is eight 0s, then
  // symbol 255 (eight 1s and a 0, also once 0 has been counted).
  cases.push_back({"AdaptiveLiteralSymbols",
                   StreamBits().field(3, 3).bits("0").bits("00000000").bits("0").bits("111111110")
                       .bits("1").bits(kModelledEnd),
                   100, 2, std::string("\0\xFF", 2)});

  // The capacity cuts a match: ABCD then a match of 4 at distance 4 into a
  // buffer of 6 gives the first 6 bytes.
  {
    StreamBits s;
    s.field(0, 3);
    for (char c : std::string("ABCD")) s.bits("0").field(static_cast<uint8_t>(c), 8);
    s.bits("1 0").field(2, 3).field(4, 8).bits("1 1").field(0, 8);
    cases.push_back({"CapacityCutsAMatch", s, 6, 6, "ABCDAB"});
    cases.push_back({"CapacityEndsBeforeALiteral", s, 3, 3, "ABC"});
    cases.push_back({"CapacityZeroProducesNothing", s, 0, 0, ""});
  }

  // Damaged streams.
  cases.push_back({"DistanceBeyondOutput",
                   StreamBits().field(0, 3).bits("0").bits(kA).bits("1 0").field(0, 3).field(2, 8)
                       .bits("1 1").field(0, 8),
                   100, kCodecCorrupt, ""});
  cases.push_back({"DistanceZero",
                   StreamBits().field(0, 3).bits("0").bits(kA).bits("1 0").field(0, 3).field(0, 8)
                       .bits("1 1").field(0, 8),
                   100, kCodecCorrupt, ""});
  cases.push_back({"NoEndCode",
                   StreamBits().field(0, 3).bits("0").bits(kA).bits("0").bits(kB).bits("0000"),
                   100, kCodecCorrupt, ""});
  cases.push_back({"EndCodeCutOff",  // the end code's 8-bit field runs past the last byte
                   StreamBits().field(0, 3).bits("0").bits(kA).bits("1 1"),
                   100, kCodecCorrupt, ""});
  cases.push_back({"LiteralSymbol256",
                   StreamBits().field(3, 3).bits("0").bits("111111111").bits("1").bits(kModelledEnd),
                   100, kCodecCorrupt, ""});
  return cases;
}

class HandBuiltStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(HandBuiltStreams, ExpandAsTheRulesSay) {
  const StreamCase& c = GetParam();
  const Expanded out = expand(c.stream.bytes(), c.capacity);
  ASSERT_EQ(out.result, c.result);
  if (c.result >= 0) {
    EXPECT_EQ(std::string(out.bytes.begin(), out.bytes.end()), c.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Codec, HandBuiltStreams, ::testing::ValuesIn(stream_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmptyBlock, Type1GivesTheEndCodeAloneAndResultZero) {
  const std::vector<uint8_t> empty;
  auto dest = std::vector<uint8_t>(16, 0xAA);
  std::vector<uint8_t> workspace(kCompressWorkspaceMin);
  const int16_t result = compress_block(1, dest.data(), 16, empty.data(), 0, workspace.data(),
                                        kCompressWorkspaceMin);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(dest[0], 0x18);
  EXPECT_EQ(dest[1], 0x00);
  const Expanded out = expand({0x18, 0x00}, 8192);
  EXPECT_EQ(out.result, 0);
}

TEST(ExpandBlock, BytesAfterTheEndCodeAreIgnored) {
  std::vector<uint8_t> stream = StreamBits().field(2, 3).bits("0").bits(kA).bits("1").bits(kModelledEnd).bytes();
  stream.insert(stream.end(), {0xFF, 0x13, 0x77});
  const Expanded out = expand(stream, 100);
  EXPECT_EQ(out.result, 1);
}

TEST(ExpandBlock, SameStreamTwiceInOneWorkspaceGivesTheSameBytes) {
  const std::vector<uint8_t> block = card_text(5000);
  const Compressed packed = compress(3, block);
  ASSERT_FALSE(packed.stream.empty());
  std::vector<uint8_t> workspace(kExpandWorkspaceMin, 0);
  std::vector<uint8_t> first(8192), second(8192);
  const auto len = static_cast<uint16_t>(packed.stream.size());
  ASSERT_EQ(expand_block(first.data(), 8192, packed.stream.data(), len, workspace.data(), 5120), 5000);
  ASSERT_EQ(expand_block(second.data(), 8192, packed.stream.data(), len, workspace.data(), 5120), 5000);
  EXPECT_TRUE(std::equal(first.begin(), first.begin() + 5000, second.begin()));
  EXPECT_TRUE(std::equal(block.begin(), block.end(), first.begin()));
}

// 255 literals, then 254 matches of 255 bytes at distance 255: 65025 bytes,
// more than any block holds.
std::vector<uint8_t> stream_longer_than_a_block() {
  StreamBits s;
  s.field(0, 3);
  for (int i = 0; i < 255; ++i) s.bits("0").field(static_cast<uint8_t>(i), 8);
  for (int i = 0; i < 254; ++i) s.bits("1 0").field(7, 3).field(255 - 2, 8).field(255, 8);
  s.bits("1 1").field(0, 8);
  return s.bytes();
}

TEST(ExpandBlock, CapacityAtTheBlockLimitCutsALongerStream) {
  const Expanded out = expand(stream_longer_than_a_block(), kCodecMaxBlock);
  EXPECT_EQ(codec_length(out.result), kCodecMaxBlock);
  ASSERT_EQ(out.bytes.size(), kCodecMaxBlock);
  EXPECT_EQ(out.bytes[64999], 64999 % 255);
}

TEST(ExpandBlock, CapacityPastTheBlockLimitFindsALongerStreamDamaged) {
  // Above 65000 a byte count would meet the negative codes read as
  // unsigned; no sound block gets there, so such a stream is damaged.
  EXPECT_EQ(expand(stream_longer_than_a_block(), 65535).result, kCodecCorrupt);
}

}  // namespace
}  // namespace htx::codec::testing
