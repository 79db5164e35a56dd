// block_checksum: a CRC-16 over a block (CCITT polynomial, initial value 0).
#include <cstdint>

#include "engine/codec/codec.h"

namespace htx {

uint16_t block_checksum(const uint8_t* data, uint16_t length) {
  // The CCITT table, most significant bit first.
  static constexpr auto table = [] {
    struct Table {
      uint16_t entry[256];
    } t{};
    for (unsigned i = 0; i < 256; ++i) {
      uint16_t crc = static_cast<uint16_t>(i << 8);
      for (int bit = 0; bit < 8; ++bit)
        crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
      t.entry[i] = crc;
    }
    return t;
  }();
  uint16_t crc = 0;
  for (uint16_t i = 0; i < length; ++i)
    crc = static_cast<uint16_t>(table.entry[crc >> 8] ^ ((crc << 8) | data[i]));
  return crc;
}

}  // namespace htx
