// The model's fast paths (running sums, group scans) against the rules
// followed one step at a time: the same symbols must give the same bits,
// and the bits must decode to the same symbols, whatever the mix.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/codec/bit_reader.h"
#include "engine/codec/bit_writer.h"
#include "engine/codec/encoder_model.h"
#include "engine/codec/symbol_decoder.h"

namespace htx::codec::testing {
namespace {

// The model as the format states it: counts by rank, the two index
// arrays, the total; the split adds counts one by one.
struct StepModel {
  unsigned counts[257], rank_of[257], symbol_at[257], total = 257;
  StepModel() {
    for (unsigned i = 0; i < 257; ++i) counts[i] = 1, rank_of[i] = i, symbol_at[i] = i;
  }
  void update(unsigned k) {
    const unsigned f = ++counts[k];
    ++total;
    unsigned j = k;
    while (j > 0 && counts[j - 1] < f) --j;
    if (j < k) {
      std::swap(counts[j], counts[k]);
      std::swap(symbol_at[j], symbol_at[k]);
      rank_of[symbol_at[j]] = j;
      rank_of[symbol_at[k]] = k;
    }
  }
  std::string send(unsigned s) {
    std::string bits;
    const unsigned r = rank_of[s];
    unsigned lo = 0, t = total;
    for (;;) {
      const unsigned half = t / 2;
      unsigned sum = 0, m = lo;
      while (sum < half) sum += counts[m++];
      if (r < m) {
        bits += '0';
        t = sum;
      } else {
        bits += '1';
        t -= sum;
        lo = m;
      }
      if (counts[lo] >= t) break;
    }
    update(r);
    return bits;
  }
};

struct Mix {
  const char* name;
  unsigned symbols;
  unsigned (*pick)(uint32_t random, unsigned i);
};

const Mix kMixes[] = {
    {"Uniform", 20000, [](uint32_t r, unsigned) { return r % 257; }},
    {"FewFrequent", 20000, [](uint32_t r, unsigned) { return (r % 10 < 8) ? r % 7 : r % 257; }},
    {"TextLike", 20000, [](uint32_t r, unsigned) { return 32 + (r % 96) * (r % 96) / 96; }},
    {"OneSymbol", 30000, [](uint32_t, unsigned) { return 200u; }},
    {"Drifting", 20000, [](uint32_t r, unsigned i) { return (i / 500 * 13 + r % 5) % 257; }},
    {"Sweep", 5140, [](uint32_t, unsigned i) { return 256 - i % 257; }},
};

void PrintTo(const Mix& m, std::ostream* os) { *os << m.name; }

class FreqModelRules : public ::testing::TestWithParam<Mix> {};

TEST_P(FreqModelRules, SameBitsAndSymbolsAsTheStepByStepModel) {
  const Mix& mix = GetParam();
  StepModel reference;
  EncoderModel sender;
  make_fresh(sender);
  std::vector<uint8_t> stream(1 << 20);
  BitWriter out(stream.data(), static_cast<uint32_t>(stream.size()));
  std::vector<unsigned> sent;
  std::string all_bits;
  uint32_t state = 12345;
  for (unsigned i = 0; i < mix.symbols; ++i) {
    state = state * 1664525u + 1013904223u;
    const unsigned s = mix.pick(state >> 8, i);
    sent.push_back(s);
    const std::string expected = reference.send(s);
    all_bits += expected;
    uint8_t one[64] = {};
    BitWriter alone(one, sizeof one);
    EncoderModel before = sender;
    ASSERT_TRUE(encode_symbol(before, alone, s));
    ASSERT_TRUE(encode_symbol(sender, out, s));
    alone.finish();
    std::string got;
    for (size_t b = 0; b < expected.size(); ++b) got += ((one[b / 8] >> (b % 8)) & 1) ? '1' : '0';
    ASSERT_EQ(got, expected) << "symbol " << i << " (" << s << ")";
  }
  out.finish();
  ASSERT_FALSE(out.overflowed());

  FreqModel receiver;
  make_fresh(receiver);
  BitReader in(stream.data(), out.bytes());
  for (size_t i = 0; i < sent.size(); ++i) ASSERT_EQ(decode_symbol(receiver, in), static_cast<int>(sent[i])) << i;
  EXPECT_EQ(in.consumed_bits(), all_bits.size());
  for (unsigned r = 0; r < kSymbols; ++r) {
    ASSERT_EQ(receiver.counts[r], reference.counts[r]) << r;
    ASSERT_EQ(receiver.symbol_at_rank[r], reference.symbol_at[r]) << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Codec, FreqModelRules, ::testing::ValuesIn(kMixes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace htx::codec::testing
