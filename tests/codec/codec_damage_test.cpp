// Damaged streams: cut short, bits flipped, bytes overwritten. expand_block
// must end every time, write nothing past dest's capacity and report either
// a result within the capacity or a code. (The sanitizer build also sees
// any read past the stream, which is copied into a buffer of exactly its
// length.)
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/codec/codec.h"
#include "engine/codec/stream_encoder.h"
#include "support/codec_harness.h"

namespace htx::codec::testing {
namespace {

constexpr size_t kGuard = 32;
constexpr uint8_t kGuardByte = 0xA5;

// Expands into dest of `capacity` bytes followed by guard bytes, and checks
// the guard and the result's range.
void expand_guarded(const std::vector<uint8_t>& stream, uint16_t capacity, const std::string& what) {
  auto src = std::make_unique<uint8_t[]>(stream.size() ? stream.size() : 1);
  std::copy(stream.begin(), stream.end(), src.get());
  std::vector<uint8_t> dest(capacity + kGuard, kGuardByte);
  std::vector<uint8_t> workspace(kExpandWorkspaceMin);
  const int16_t result = expand_block(dest.data(), capacity, src.get(), static_cast<uint16_t>(stream.size()),
                                      workspace.data(), kExpandWorkspaceMin);
  ASSERT_TRUE(result >= kCodecBadWorkspace && result <= static_cast<int32_t>(capacity)) << what << ": " << result;
  for (size_t i = capacity; i < dest.size(); ++i)
    ASSERT_EQ(dest[i], kGuardByte) << what << ": wrote past the capacity at " << i;
}

struct DamageCase {
  const char* name;
  int method;
  std::vector<uint8_t> (*make)(size_t);
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::vector<uint8_t> stream_of(const DamageCase& c, size_t length) {
  const std::vector<uint8_t> block = c.make(length);
  std::vector<uint8_t> dest(kCodecMaxBlock), workspace(kCompressWorkspaceMax);
  const uint32_t n = encode_stream(c.method, dest.data(), kCodecMaxBlock, block.data(),
                                   static_cast<uint32_t>(block.size()), workspace.data(), kCompressWorkspaceMax);
  EXPECT_LT(n, block.size()) << c.name;
  dest.resize(n);
  return dest;
}

class DamagedStreams : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStreams, CutShortEndWithinBounds) {
  const std::vector<uint8_t> stream = stream_of(GetParam(), 3000);
  for (size_t cut = 0; cut < stream.size(); ++cut) {
    const std::vector<uint8_t> part(stream.begin(), stream.begin() + cut);
    expand_guarded(part, 8192, "cut at " + std::to_string(cut));
    if (cut > 0) {
      // Without its end code the stream is damaged, unless the capacity is
      // reached first.
      const Expanded out = expand(part, 8192);
      ASSERT_EQ(out.result, kCodecCorrupt) << "cut at " << cut;
    }
  }
}

TEST_P(DamagedStreams, FlippedBitsEndWithinBounds) {
  const std::vector<uint8_t> stream = stream_of(GetParam(), 3000);
  for (size_t bit = 3; bit < stream.size() * 8; bit += 7) {
    std::vector<uint8_t> damaged = stream;
    damaged[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    for (uint16_t capacity : {uint16_t{8192}, uint16_t{1000}, uint16_t{1}})
      expand_guarded(damaged, capacity, "bit " + std::to_string(bit));
  }
}

TEST_P(DamagedStreams, OverwrittenTailsEndWithinBounds) {
  const std::vector<uint8_t> stream = stream_of(GetParam(), 3000);
  for (uint8_t fill : {0x00, 0xFF, 0x5A}) {
    for (size_t from = 1; from < stream.size(); from += 13) {
      std::vector<uint8_t> damaged = stream;
      std::fill(damaged.begin() + from, damaged.end(), fill);
      expand_guarded(damaged, 8192, "fill from " + std::to_string(from));
    }
    // A stream of one byte repeated, up to the largest length.
    std::vector<uint8_t> flood(kCodecMaxBlock, fill);
    flood[0] = static_cast<uint8_t>((fill & ~7u) | GetParam().method);
    expand_guarded(flood, 8192, "flood");
    expand_guarded(flood, 65535, "flood, largest capacity");
  }
}

const DamageCase kCases[] = {
    {"PlainText", 0, [](size_t n) { return card_text(n); }},
    {"AdaptiveDistanceMixed", 1, [](size_t n) { return mixed(n); }},
    {"ModelledMatchesText", 2, [](size_t n) { return card_text(n); }},
    {"AdaptiveAllMixed", 3, [](size_t n) { return mixed(n); }},
    {"AdaptiveAllRuns", 3, [](size_t n) { return runs(n); }},
};

INSTANTIATE_TEST_SUITE_P(Codec, DamagedStreams, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace htx::codec::testing
