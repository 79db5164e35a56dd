// The argument checks of expand_block and compress_block: each result code,
// and the order the checks are made in when several arguments are wrong.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/codec/codec.h"
#include "support/codec_harness.h"

namespace htx::codec::testing {
namespace {

// A valid method-0 stream of an empty block: method 0, then the end code.
const std::vector<uint8_t> kEmptyPlainStream = {0x18, 0x00};

struct ExpandCheckCase {
  const char* name;
  uint8_t first_byte;       // holds the method field
  uint32_t src_length;      // the stream is padded with zero bytes to this
  uint16_t workspace_size;
  int16_t expected;
};
void PrintTo(const ExpandCheckCase& c, std::ostream* os) { *os << c.name; }

class ExpandChecks : public ::testing::TestWithParam<ExpandCheckCase> {};

TEST_P(ExpandChecks, GiveTheirCodeInOrder) {
  const ExpandCheckCase& c = GetParam();
  std::vector<uint8_t> stream = kEmptyPlainStream;
  stream[0] = c.first_byte;
  stream.resize(c.src_length, 0);
  EXPECT_EQ(expand(stream, 8192, c.workspace_size).result, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codec, ExpandChecks,
    ::testing::Values(
        ExpandCheckCase{"ValidStreamExpandsToNothing", 0x18, 2, 5120, 0},
        ExpandCheckCase{"Method4IsUnknown", 0x1C, 2, 5120, kCodecBadMethod},
        ExpandCheckCase{"Method7IsUnknown", 0x1F, 2, 5120, kCodecBadMethod},
        ExpandCheckCase{"MethodBeforeWorkspace", 0x1D, 2, 100, kCodecBadMethod},
        ExpandCheckCase{"MethodBeforeLength", 0x1E, 65001, 5120, kCodecBadMethod},
        ExpandCheckCase{"Workspace5119TooSmall", 0x18, 2, 5119, kCodecBadWorkspace},
        ExpandCheckCase{"Workspace5120Enough", 0x18, 2, 5120, 0},
        ExpandCheckCase{"WorkspaceBeforeLength", 0x18, 65001, 5119, kCodecBadWorkspace},
        ExpandCheckCase{"Length65000Accepted", 0x18, 65000, 5120, 0},
        ExpandCheckCase{"Length65001TooLong", 0x18, 65001, 5120, kCodecTooLong},
        ExpandCheckCase{"EmptySourceHasNoEndCode", 0x18, 0, 5120, kCodecCorrupt},
        ExpandCheckCase{"EmptySourceStillChecksWorkspace", 0x18, 0, 5119, kCodecBadWorkspace}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompressCheckCase {
  const char* name;
  int type;
  uint16_t capacity;
  uint32_t src_length;
  uint16_t workspace_size;
  int16_t expected;
};
void PrintTo(const CompressCheckCase& c, std::ostream* os) { *os << c.name; }

// Not a code: the arguments pass and the result is a stream length.
constexpr int16_t kAccepted = 1;

class CompressChecks : public ::testing::TestWithParam<CompressCheckCase> {};

TEST_P(CompressChecks, GiveTheirCodeInOrder) {
  const CompressCheckCase& c = GetParam();
  const std::vector<uint8_t> input(c.src_length, 'x');
  const int16_t result = compress(c.type, input, c.capacity, c.workspace_size).result;
  if (c.expected == kAccepted)
    EXPECT_FALSE(codec_failed(result)) << result;
  else
    EXPECT_EQ(result, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codec, CompressChecks,
    ::testing::Values(
        CompressCheckCase{"Type0Unknown", 0, 100, 10, 16384, kCodecBadMethod},
        CompressCheckCase{"Type4Unknown", 4, 100, 10, 16384, kCodecBadMethod},
        CompressCheckCase{"TypeBeforeWorkspace", 4, 100, 10, 100, kCodecBadMethod},
        CompressCheckCase{"TypeBeforeLength", -1, 65001, 65001, 16384, kCodecBadMethod},
        CompressCheckCase{"Workspace16383TooSmall", 1, 100, 10, 16383, kCodecBadWorkspace},
        CompressCheckCase{"Workspace65501TooLarge", 2, 100, 10, 65501, kCodecBadWorkspace},
        CompressCheckCase{"WorkspaceBeforeLength", 3, 65001, 65001, 16383, kCodecBadWorkspace},
        CompressCheckCase{"Workspace16384Enough", 1, 100, 300, 16384, kAccepted},
        CompressCheckCase{"Workspace65500Enough", 3, 100, 300, 65500, kAccepted},
        CompressCheckCase{"Source65001TooLong", 1, 65000, 65001, 16384, kCodecTooLong},
        CompressCheckCase{"Capacity65001TooLarge", 1, 65001, 10, 16384, kCodecTooLong},
        CompressCheckCase{"Source65000Accepted", 2, 65000, 65000, 16384, kAccepted}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompressChecks, AcceptedArgumentsGiveAShortStream) {
  const std::vector<uint8_t> input(300, 'x');
  for (int type = 1; type <= 3; ++type) {
    const Compressed c = compress(type, input, 300, 16384);
    EXPECT_GT(c.result, 0) << "type " << type;
    EXPECT_LT(c.result, 300) << "type " << type;
  }
}

}  // namespace
}  // namespace htx::codec::testing
