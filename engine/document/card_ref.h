// The 3-byte address of a card in files: a 16-bit topic and an 8-bit card
// index. Topics 1 to 9999 are valid; all zeros means "none".
#pragma once

#include <cstdint>

namespace htx {

struct CardRef {
  int16_t topic = 0;
  uint8_t card = 0;

  bool valid() const { return topic > 0 && topic < 10000; }
  bool operator==(const CardRef&) const = default;
};

constexpr int kCardRefBytes = 3;

CardRef decode_card_ref(const uint8_t* bytes);
void encode_card_ref(const CardRef& ref, uint8_t* bytes);

// Topic-then-card order, the order in which the split table lists volumes.
bool card_ref_below(const CardRef& a, const CardRef& b);

}  // namespace htx
