// The compressor below compress_block: writes a stream of any method,
// method 2 included, which compress_block never chooses but expand_block
// reads (the tests and the benchmark build such streams through this).
#pragma once

#include <cstdint>

namespace htx::codec {

// The lent workspace must hold the models and at least one ring entry per
// hash (compress_block's 16 384 bytes do). Returns the stream's length, or
// src_length when the stream is not shorter or did not fit dest whole.
uint32_t encode_stream(int method, uint8_t* dest, uint32_t dest_capacity, const uint8_t* src,
                       uint32_t src_length, uint8_t* workspace, uint32_t workspace_size);

inline int16_t codec_length_result(uint32_t length) {
  return static_cast<int16_t>(static_cast<uint16_t>(length));
}

}  // namespace htx::codec
