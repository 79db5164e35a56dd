// The adaptive model: its update rule, the preloads each method starts
// from, and the codes a fresh model gives.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "codec/stream_bits.h"
#include "engine/codec/bit_reader.h"
#include "engine/codec/bit_writer.h"
#include "engine/codec/encoder_model.h"
#include "engine/codec/freq_model.h"
#include "engine/codec/symbol_decoder.h"

namespace htx::codec::testing {
namespace {

struct RankState {
  unsigned symbol;
  uint16_t count;
};

void expect_ranks(const FreqModel& m, const std::vector<RankState>& front, uint16_t total) {
  for (size_t r = 0; r < front.size(); ++r) {
    EXPECT_EQ(m.symbol_at_rank[r], front[r].symbol) << "rank " << r;
    EXPECT_EQ(m.counts[r], front[r].count) << "rank " << r;
  }
  for (size_t r = front.size(); r < kSymbols; ++r) {
    EXPECT_EQ(m.symbol_at_rank[r], r) << "rank " << r;
    EXPECT_EQ(m.counts[r], 1) << "rank " << r;
  }
  EXPECT_EQ(m.total(), total);
  // The running sums agree with the counts.
  unsigned sum = 0;
  for (int r = kSymbols - 1; r >= 0; --r) {
    sum += m.counts[r];
    ASSERT_EQ(m.tail[r], sum) << "rank " << r;
  }
}

TEST(FreqModelPreload, Method1DistanceHoldsSymbols2103AtTheFront) {
  FreqModel m;
  make_fresh(m);
  preload_method1_distance(m);
  expect_ranks(m, {{2, 4}, {1, 3}, {0, 3}, {3, 3}}, 266);
}

TEST(FreqModelPreload, ModelledDistanceHoldsSymbol0At65) {
  FreqModel m;
  make_fresh(m);
  preload_modelled_distance(m);
  expect_ranks(m, {{0, 65}}, 321);
}

TEST(FreqModelPreload, ModelledLengthHoldsSymbols0To3At5) {
  FreqModel m;
  make_fresh(m);
  preload_modelled_length(m);
  expect_ranks(m, {{0, 5}, {1, 5}, {2, 5}, {3, 5}}, 273);
}

TEST(FreqModelUpdate, AGrownSymbolMovesToTheFrontOfItsRunOnly) {
  FreqModel m;
  make_fresh(m);
  // Symbol 9 grows: it passes the whole run of ones to rank 0.
  EXPECT_EQ(update_at_rank(m, 9), 0u);
  // Symbol 5 grows to 2: it goes to the front of the ones, behind 9, never
  // passing an equal count; symbol 1 takes its old rank.
  EXPECT_EQ(update_at_rank(m, 5), 1u);
  // Symbol 5 again: count 3 passes 9.
  EXPECT_EQ(update_at_rank(m, 1), 0u);
  expect_ranks(m, {{5, 3}, {9, 2}, {2, 1}, {3, 1}, {4, 1}, {1, 1}, {6, 1}, {7, 1}, {8, 1}, {0, 1}},
               260);
}

// The codes of a fresh model, in the order the bits are sent.
struct FreshCode {
  unsigned symbol;
  const char* bits;
};
void PrintTo(const FreshCode& c, std::ostream* os) { *os << c.symbol; }

class FreshModelCodes : public ::testing::TestWithParam<FreshCode> {};

TEST_P(FreshModelCodes, SentAndReceivedAsTheSplitsSay) {
  const FreshCode& c = GetParam();
  EncoderModel sender;
  make_fresh(sender);
  uint8_t buffer[64] = {};
  BitWriter out(buffer, sizeof buffer);
  ASSERT_TRUE(encode_symbol(sender, out, c.symbol));
  out.finish();
  const std::vector<uint8_t> expected = StreamBits().bits(c.bits).bytes();
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + out.bytes()), expected);

  FreqModel receiver;
  make_fresh(receiver);
  BitReader in(expected.data(), static_cast<uint32_t>(expected.size()));
  EXPECT_EQ(decode_symbol(receiver, in), static_cast<int>(c.symbol));
  EXPECT_EQ(in.consumed_bits(), std::string(c.bits).size());
}

INSTANTIATE_TEST_SUITE_P(Codec, FreshModelCodes,
                         ::testing::Values(FreshCode{0, "00000000"}, FreshCode{127, "01111111"},
                                           FreshCode{128, "10000000"}, FreshCode{255, "111111110"},
                                           FreshCode{256, "111111111"}),
                         [](const auto& info) { return "Symbol" + std::to_string(info.param.symbol); });

TEST(FreqModelDecode, StopsBeforeTheCountsWrap) {
  FreqModel m;
  make_fresh(m);
  // Grow rank 0 until the total stands at the largest 16-bit value.
  while (m.total() < 0xFFFF) update_at_rank(m, 0);
  const uint8_t zeros[64] = {};
  BitReader in(zeros, sizeof zeros);
  EXPECT_EQ(decode_symbol(m, in), kModelFull);
  EXPECT_EQ(m.total(), 0xFFFF);
}

TEST(FreqModelSender, KeepsRanksTheInverseOfSymbols) {
  EncoderModel m;
  make_fresh(m);
  uint8_t buffer[4096];
  BitWriter out(buffer, sizeof buffer);
  for (unsigned i = 0; i < 2000; ++i) ASSERT_TRUE(encode_symbol(m, out, (i * i + 7 * i) % 257));
  for (unsigned r = 0; r < kSymbols; ++r) ASSERT_EQ(m.rank_of_symbol[m.model.symbol_at_rank[r]], r);
  for (unsigned r = 1; r < kSymbols; ++r) ASSERT_GE(m.model.counts[r - 1], m.model.counts[r]);
}

}  // namespace
}  // namespace htx::codec::testing
