#include "engine/document/header_scramble.h"

namespace htx {

ScrambleGenerator compiler_scramble_generator() { return {}; }

bool unscramble_header(uint8_t* header, size_t header_length, uint8_t* scratch,
                       size_t scratch_bytes, const ScrambleGenerator& generator) {
  if (!generator.known() || generator.keystream_words * 2 > scratch_bytes) return false;
  uint16_t state = generator.seed_from(static_cast<uint16_t>(header[5] << 8 | header[6]));
  for (size_t i = 0; i < generator.keystream_words; ++i) {
    const uint16_t word = generator.next_word(state);
    scratch[2 * i] = static_cast<uint8_t>(word);
    scratch[2 * i + 1] = static_cast<uint8_t>(word >> 8);
  }
  size_t word = 0;
  for (size_t pos = 8; pos < header_length; pos += 2) {
    header[pos] ^= scratch[2 * word];
    if (pos + 1 < header_length) header[pos + 1] ^= scratch[2 * word + 1];
    if (++word == generator.keystream_words) word = 0;
  }
  return true;
}

}  // namespace htx
