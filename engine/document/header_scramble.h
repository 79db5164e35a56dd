// Scrambled document headers (header byte 4 = 1). The steps are known: a
// keystream of 16-bit words from a generator seeded from header bytes 5-6,
// XOR-ed over the header from byte 8 in pairs, low byte first, starting
// again from the first word when used up. The generator itself, its seed
// derivation and the keystream length belong to the document compiler and
// are not known; they are the one replaceable piece below.
#pragma once

#include <cstddef>
#include <cstdint>

namespace htx {

struct ScrambleGenerator {
  // Null while the compiler's generator is unknown: scrambled headers are
  // then refused as corrupted.
  uint16_t (*seed_from)(uint16_t seed_source) = nullptr;
  uint16_t (*next_word)(uint16_t& state) = nullptr;
  size_t keystream_words = 0;

  bool known() const { return seed_from && next_word && keystream_words > 0; }
};

// The generator of the document compiler (not known yet).
ScrambleGenerator compiler_scramble_generator();

// Undoes the scramble of header bytes 8 up to header_length in place. The
// keystream is built in `scratch` (the work buffer beyond the bytes read).
// False when the generator is unknown or the scratch area is too small.
bool unscramble_header(uint8_t* header, size_t header_length, uint8_t* scratch,
                       size_t scratch_bytes, const ScrambleGenerator& generator);

}  // namespace htx
