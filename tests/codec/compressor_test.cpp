// What the compressor chooses, read back from its method-0 streams (plain
// fields, so the tokens can be parsed directly): the literal-or-match rule,
// the newest of equal candidates, the rings' depth, and the limits every
// match keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/codec/codec.h"
#include "support/codec_harness.h"

namespace htx::codec::testing {
namespace {

struct Token {
  bool literal;
  unsigned value;     // the byte of a literal
  unsigned length;    // of a match
  unsigned distance;  // of a match
};

// Parses a method-0 stream by the format's fields; stops at the end code.
std::vector<Token> parse_plain(const std::vector<uint8_t>& stream) {
  size_t bit = 0;
  auto take = [&](unsigned n) {
    unsigned v = 0;
    for (unsigned i = 0; i < n; ++i, ++bit) v |= ((stream.at(bit / 8) >> (bit % 8)) & 1u) << i;
    return v;
  };
  std::vector<Token> tokens;
  EXPECT_EQ(take(3), 0u);
  for (;;) {
    if (take(1) == 0) {
      tokens.push_back({true, take(8), 0, 0});
      continue;
    }
    unsigned high = 0;
    if (take(1)) {
      high = take(8);
      if (high == 0) return tokens;
    }
    unsigned length = take(3);
    if (length == 7) length = take(8);
    length += 2;
    tokens.push_back({false, 0, length, high * 256 + take(8)});
  }
}

std::vector<Token> tokens_of(const std::string& text, uint16_t workspace = kCompressWorkspaceMin) {
  const Compressed c = compress(1, bytes_of(text), kCodecMaxBlock, workspace);
  EXPECT_FALSE(c.stream.empty()) << "stored plainly";
  return c.stream.empty() ? std::vector<Token>{} : parse_plain(c.stream);
}

// The token that starts at byte `position` of the block, if one does.
const Token* token_at(const std::vector<Token>& tokens, size_t position) {
  size_t at = 0;
  for (const Token& t : tokens) {
    if (at == position) return &t;
    at += t.literal ? 1 : t.length;
  }
  return nullptr;
}

// Blocks end with a run that makes them worth compressing; it comes after
// everything the tests look at, so it changes none of their tokens.
const std::string kTail(200, 'x');

TEST(Compressor, TwoByteRepeatIsAMatchUpTo256Back) {
  const std::string text = "QZ" + std::string(254, '.') + "QZ" + kTail;
  const std::vector<Token> tokens = tokens_of(text);
  const Token* t = token_at(tokens, 256);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->literal);
  EXPECT_EQ(t->length, 2u);
  EXPECT_EQ(t->distance, 256u);
}

TEST(Compressor, TwoByteRepeatFurtherBackIsSentAsLiterals) {
  const std::string text = "QZ" + std::string(255, '.') + "QZ" + kTail;
  const std::vector<Token> tokens = tokens_of(text);
  const Token* q = token_at(tokens, 257);
  const Token* z = token_at(tokens, 258);
  ASSERT_NE(q, nullptr);
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(q->literal);
  EXPECT_EQ(q->value, unsigned('Q'));
  EXPECT_TRUE(z->literal);
}

TEST(Compressor, EqualMatchesTakeTheNewest) {
  const std::vector<Token> tokens = tokens_of("abc1abc2abc" + kTail);
  const Token* t = token_at(tokens, 8);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->literal);
  EXPECT_EQ(t->length, 3u);
  EXPECT_EQ(t->distance, 4u);
}

TEST(Compressor, ALongerOlderMatchBeatsAShorterNewerOne) {
  const std::vector<Token> tokens = tokens_of("abcdef1abc2abcdef" + kTail);
  const Token* t = token_at(tokens, 11);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->literal);
  EXPECT_EQ(t->length, 6u);
  EXPECT_EQ(t->distance, 11u);
}

TEST(Compressor, TheOldestPositionsGiveWayInAFullRing) {
  // "ab" five more times after "abWXYZ": the smallest workspace keeps four
  // positions a ring, so the long match is forgotten; the largest keeps it.
  const std::string text = "abWXYZ1ab2ab3ab4ab5ab6abWXYZ" + kTail;
  const size_t last = 22;
  ASSERT_EQ(text.substr(last, 6), "abWXYZ");
  const std::vector<Token> small_tokens = tokens_of(text, kCompressWorkspaceMin);
  const std::vector<Token> large_tokens = tokens_of(text, kCompressWorkspaceMax);
  const Token* small = token_at(small_tokens, last);
  const Token* large = token_at(large_tokens, last);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(small->length, 2u);
  EXPECT_EQ(small->distance, 3u);
  EXPECT_EQ(large->length, 6u);
  EXPECT_EQ(large->distance, last);
}

TEST(Compressor, MatchesKeepTheirLimits) {
  // Over every kind of sample: no match overlaps its own output, reaches
  // before the start or runs past 257 bytes, and the tokens rebuild the
  // block.
  for (const auto& block : {card_text(20000), runs(20000), mixed(20000)}) {
    for (uint16_t workspace : {kCompressWorkspaceMin, kCompressWorkspaceMax}) {
      const Compressed c = compress(1, block, kCodecMaxBlock, workspace);
      ASSERT_FALSE(c.stream.empty());
      std::vector<uint8_t> rebuilt;
      for (const Token& t : parse_plain(c.stream)) {
        if (t.literal) {
          rebuilt.push_back(static_cast<uint8_t>(t.value));
          continue;
        }
        ASSERT_GE(t.length, 2u);
        ASSERT_LE(t.length, 257u);
        ASSERT_LE(t.length, t.distance);
        ASSERT_GE(t.distance, 1u);
        ASSERT_LE(t.distance, rebuilt.size());
        ASSERT_FALSE(t.length == 2 && t.distance > 256);
        const size_t from = rebuilt.size() - t.distance;
        for (unsigned i = 0; i < t.length; ++i) rebuilt.push_back(rebuilt[from + i]);
      }
      EXPECT_EQ(rebuilt, block);
    }
  }
}

}  // namespace
}  // namespace htx::codec::testing
