// Calls into the codec with buffers sized the way the system's callers size
// them, and the sample data the round trips run over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/codec.h"

namespace htx::codec::testing {

struct Expanded {
  int16_t result = 0;
  std::vector<uint8_t> bytes;  // the first max(result, 0) bytes of dest
};

// Expands into a dest of exactly `capacity` bytes (heap-allocated so that the
// address sanitizer sees any write past it) with a workspace of the given size.
Expanded expand(const std::vector<uint8_t>& stream, uint16_t capacity,
                uint16_t workspace_size = kExpandWorkspaceMin);

struct Compressed {
  int16_t result = 0;
  std::vector<uint8_t> stream;  // the first `result` bytes of dest, when shorter than the input
};

Compressed compress(int type, const std::vector<uint8_t>& input, uint16_t capacity = kCodecMaxBlock,
                    uint16_t workspace_size = kCompressWorkspaceMin);

// Sample blocks: card-like text, long runs, random bytes, a mix of them.
std::vector<uint8_t> card_text(size_t length, uint32_t seed = 1);
std::vector<uint8_t> runs(size_t length, uint32_t seed = 1);
std::vector<uint8_t> random_bytes(size_t length, uint32_t seed = 1);
std::vector<uint8_t> mixed(size_t length, uint32_t seed = 1);

std::vector<uint8_t> bytes_of(const std::string& text);

}  // namespace htx::codec::testing
