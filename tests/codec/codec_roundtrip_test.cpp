// compress_block then expand_block gives the block back, for every type,
// over text, runs, random bytes and mixes, at the sizes callers use.
#include <gtest/gtest.h>

#include <ostream>
#include <functional>
#include <string>
#include <vector>

#include "engine/codec/codec.h"
#include "engine/codec/stream_encoder.h"
#include "support/codec_harness.h"

namespace htx::codec::testing {
namespace {

struct Sample {
  const char* name;
  std::function<std::vector<uint8_t>(size_t)> make;
  bool compressible;
};

const Sample kSamples[] = {
    {"Text", [](size_t n) { return card_text(n); }, true},
    {"Runs", [](size_t n) { return runs(n); }, true},
    {"Random", [](size_t n) { return random_bytes(n); }, false},
    {"Mixed", [](size_t n) { return mixed(n); }, true},
};

struct RoundTripCase {
  int type;
  size_t sample;
  size_t length;
  uint16_t workspace_size;
};

std::string case_name(const RoundTripCase& c) {
  return std::string("Type") + std::to_string(c.type) + kSamples[c.sample].name +
         std::to_string(c.length) + "Ws" + std::to_string(c.workspace_size);
}

std::vector<RoundTripCase> round_trip_cases() {
  std::vector<RoundTripCase> cases;
  for (int type = 1; type <= 3; ++type)
    for (size_t sample = 0; sample < std::size(kSamples); ++sample) {
      for (size_t length : {1, 2, 3, 17, 300, 8191, 8192, 8193, 64999, 65000})
        cases.push_back({type, sample, length, kCompressWorkspaceMin});
      cases.push_back({type, sample, 20000, kCompressWorkspaceMax});
    }
  return cases;
}

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << case_name(c); }

class CodecRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CodecRoundTrip, ExpandGivesTheBlockBack) {
  const RoundTripCase& c = GetParam();
  const Sample& sample = kSamples[c.sample];
  const std::vector<uint8_t> block = sample.make(c.length);
  const Compressed packed = compress(c.type, block, kCodecMaxBlock, c.workspace_size);
  ASSERT_FALSE(codec_failed(packed.result));
  const uint16_t length = codec_length(packed.result);
  ASSERT_LE(length, block.size());
  if (length == block.size()) {
    // Not shorter: the caller stores the block plainly.
    EXPECT_FALSE(sample.compressible && block.size() >= 300) << "a compressible block was stored plainly";
    return;
  }
  const Expanded out = expand(packed.stream, static_cast<uint16_t>(block.size()));
  ASSERT_EQ(codec_length(out.result), block.size());
  EXPECT_EQ(out.bytes, block);
}

INSTANTIATE_TEST_SUITE_P(Codec, CodecRoundTrip, ::testing::ValuesIn(round_trip_cases()),
                         [](const auto& info) { return case_name(info.param); });

TEST(CodecRoundTrip, ExpandIntoTheCallersBufferCutsAtItsEnd) {
  const std::vector<uint8_t> block = card_text(20000);
  for (int type = 1; type <= 3; ++type) {
    const Compressed packed = compress(type, block);
    ASSERT_FALSE(packed.stream.empty());
    const Expanded out = expand(packed.stream, 8192);
    ASSERT_EQ(out.result, 8192) << "type " << type;
    EXPECT_TRUE(std::equal(out.bytes.begin(), out.bytes.end(), block.begin())) << "type " << type;
  }
}

TEST(CodecRoundTrip, EveryCutOfAShortBlockIsItsPrefix) {
  const std::vector<uint8_t> block = mixed(600, 7);
  for (int type = 1; type <= 3; ++type) {
    const Compressed packed = compress(type, block);
    ASSERT_FALSE(packed.stream.empty());
    for (uint16_t capacity = 0; capacity <= 600; ++capacity) {
      const Expanded out = expand(packed.stream, capacity);
      ASSERT_EQ(out.result, capacity) << "type " << type;
      ASSERT_TRUE(std::equal(out.bytes.begin(), out.bytes.end(), block.begin())) << "type " << type;
    }
  }
}

TEST(CodecRoundTrip, StreamThatDoesNotFitDestIsNotUsed) {
  // A capacity below the stream's length: the stream cannot be whole, so
  // the result tells the caller to store the block plainly, and nothing is
  // written past the capacity (the harness's exact-size buffer).
  const std::vector<uint8_t> block = card_text(8000);
  for (int type = 1; type <= 3; ++type) {
    const Compressed full = compress(type, block);
    ASSERT_FALSE(full.stream.empty());
    const auto short_capacity = static_cast<uint16_t>(full.stream.size() - 1);
    EXPECT_EQ(compress(type, block, short_capacity).result, 8000) << "type " << type;
    EXPECT_EQ(compress(type, block, static_cast<uint16_t>(full.stream.size())).result,
              static_cast<int16_t>(full.stream.size()))
        << "type " << type;
  }
}

TEST(CodecRoundTrip, AdaptiveTypesBeatPlainFieldsOnText) {
  const std::vector<uint8_t> block = card_text(8192);
  const size_t plain = compress(1, block).stream.size();
  const size_t adaptive = compress(2, block).stream.size();
  const size_t all = compress(3, block).stream.size();
  EXPECT_LT(adaptive, plain);
  EXPECT_LT(all, plain);
}

TEST(CodecRoundTrip, FirstBytesShowTheMethodOfTheType) {
  const std::vector<uint8_t> block = card_text(1000);
  const int methods[] = {0, 1, 3};
  for (int type = 1; type <= 3; ++type)
    EXPECT_EQ(compress(type, block).stream.at(0) & 7, methods[type - 1]) << "type " << type;
}

TEST(CodecRoundTrip, AnyWorkspaceAlignmentGivesTheSameStreamAndBytes) {
  const std::vector<uint8_t> block = mixed(6000, 3);
  std::vector<uint8_t> space(kCompressWorkspaceMin + 16);
  std::vector<uint8_t> reference;
  for (size_t offset = 0; offset < 16; ++offset) {
    std::vector<uint8_t> stream(kCodecMaxBlock);
    const int16_t n = compress_block(3, stream.data(), kCodecMaxBlock, block.data(), 6000,
                                     space.data() + offset, kCompressWorkspaceMin);
    ASSERT_GT(n, 0);
    ASSERT_LT(n, 6000);
    stream.resize(static_cast<size_t>(n));
    if (offset == 0) reference = stream;
    EXPECT_EQ(stream, reference) << "offset " << offset;
    std::vector<uint8_t> out(8192);
    ASSERT_EQ(expand_block(out.data(), 8192, stream.data(), static_cast<uint16_t>(n), space.data() + offset,
                           kExpandWorkspaceMin),
              6000)
        << "offset " << offset;
    EXPECT_TRUE(std::equal(block.begin(), block.end(), out.begin())) << "offset " << offset;
  }
}

// compress_block never writes method 2; streams of it come from the encoder
// below it, and expand_block must read them all the same.
TEST(CodecRoundTrip, Method2StreamsExpand) {
  std::vector<uint8_t> dest(kCodecMaxBlock), workspace(kCompressWorkspaceMin), out(kCodecMaxBlock);
  std::vector<uint8_t> expand_workspace(kExpandWorkspaceMin);
  for (const Sample& sample : kSamples)
    for (size_t length : {0, 1, 2, 300, 8192, 65000}) {
      const std::vector<uint8_t> block = sample.make(length);
      const uint32_t stream = encode_stream(2, dest.data(), kCodecMaxBlock, block.data(),
                                            static_cast<uint32_t>(length), workspace.data(),
                                            kCompressWorkspaceMin);
      if (stream >= length) continue;  // stored plainly
      ASSERT_EQ(dest[0] & 7, 2);
      const int16_t result = expand_block(out.data(), kCodecMaxBlock, dest.data(), static_cast<uint16_t>(stream),
                                          expand_workspace.data(), kExpandWorkspaceMin);
      ASSERT_EQ(codec_length(result), length) << sample.name;
      EXPECT_TRUE(std::equal(block.begin(), block.end(), out.begin())) << sample.name;
    }
}

}  // namespace
}  // namespace htx::codec::testing
