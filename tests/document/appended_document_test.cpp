#include "engine/document/appended_document.h"

#include <gtest/gtest.h>

namespace htx {
namespace {

using Tail = std::array<uint8_t, kTrailerBytes>;

Tail tail_of(std::initializer_list<uint8_t> bytes) {
  Tail tail{};
  std::copy(bytes.begin(), bytes.end(), tail.begin());
  return tail;
}

TEST(AppendedDocumentTrailer, MadeTrailerReadsBackItsOffset) {
  for (uint32_t offset : {0u, 1u, 0x1234u, 0xABCDEFu, kMaxAppendedOffset})
    EXPECT_EQ(parse_trailer(make_trailer(offset)), offset) << offset;
}

TEST(AppendedDocumentTrailer, OffsetIsBigEndianAndByteEightIsNotExamined) {
  const Tail tail = tail_of({0xEC, 0xEE, 0xEC, 0xEE, 0, 0, 0, 0, 0x77, 0x01, 0x02, 0x03, 0xEC,
                             0xEE, 0xEC, 0xEE});
  EXPECT_EQ(parse_trailer(tail), 0x010203u);
}

TEST(AppendedDocumentTrailer, AnyFixedFieldOffMeansNoDocument) {
  struct Case {
    int index;
    uint8_t value;
  };
  // First mark, the zero field, the last mark.
  for (const Case c : {Case{0, 0xED}, Case{3, 0x00}, Case{4, 0x01}, Case{7, 0x80},
                       Case{12, 0x00}, Case{15, 0xEF}}) {
    Tail tail = make_trailer(0x1000);
    tail[c.index] = c.value;
    EXPECT_FALSE(parse_trailer(tail).has_value()) << "byte " << c.index;
  }
}

}  // namespace
}  // namespace htx
