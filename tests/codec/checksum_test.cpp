#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/codec/codec.h"

namespace htx {
namespace {

struct ChecksumCase {
  const char* name;
  std::string data;
  uint16_t crc;
};
void PrintTo(const ChecksumCase& c, std::ostream* os) { *os << c.name; }

class BlockChecksum : public ::testing::TestWithParam<ChecksumCase> {};

TEST_P(BlockChecksum, IsTheCcittCrcFromZero) {
  const ChecksumCase& c = GetParam();
  EXPECT_EQ(block_checksum(reinterpret_cast<const uint8_t*>(c.data.data()),
                           static_cast<uint16_t>(c.data.size())),
            c.crc);
}

// The crc of b and two zero bytes is the table's entry T[b];
// the message with two zero bytes after it gives the familiar CRC-16 of the
// message alone (0x31C3 for "123456789").
INSTANTIATE_TEST_SUITE_P(
    Codec, BlockChecksum,
    ::testing::Values(ChecksumCase{"Empty", "", 0x0000},
                      ChecksumCase{"OneByteIsItself", "\x5A", 0x005A},
                      ChecksumCase{"TableEntry1", std::string("\x01\x00\x00", 3), 0x1021},
                      ChecksumCase{"TableEntry255", std::string("\xFF\x00\x00", 3), 0x1EF0},
                      ChecksumCase{"CheckString", std::string("123456789\0\0", 11), 0x31C3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace htx
