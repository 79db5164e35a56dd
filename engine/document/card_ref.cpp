#include "engine/document/card_ref.h"

namespace htx {

CardRef decode_card_ref(const uint8_t* bytes) {
  CardRef ref;
  ref.topic = static_cast<int16_t>((bytes[0] << 8) | bytes[1]);
  ref.card = bytes[2];
  return ref;
}

void encode_card_ref(const CardRef& ref, uint8_t* bytes) {
  const auto topic = static_cast<uint16_t>(ref.topic);
  bytes[0] = static_cast<uint8_t>(topic >> 8);
  bytes[1] = static_cast<uint8_t>(topic);
  bytes[2] = ref.card;
}

bool card_ref_below(const CardRef& a, const CardRef& b) {
  if (a.topic != b.topic) return a.topic < b.topic;
  return a.card < b.card;
}

}  // namespace htx
