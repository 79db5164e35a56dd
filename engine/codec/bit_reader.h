// Reads a codec stream's bits, least significant bit of each byte first,
// up to 64 at a time. Past the end of the stream it supplies zero bits and
// counts them, so that a token cut off by the end never reads beyond the
// source; the decoder then sees from the position that it ran over.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace htx::codec {

static_assert(std::endian::native == std::endian::little,
              "the 64-bit loads below take the stream's bytes in little-endian order");

class BitReader {
 public:
  BitReader(const uint8_t* src, uint32_t length) : src_(src), length_(length) {}

  // Makes at least 57 bits available (the fixed fields of any token).
  void refill() {
    if (length_ - next_ >= 8) {
      uint64_t word;
      std::memcpy(&word, src_ + next_, 8);
      bits_ |= word << count_;
      next_ += (63 - count_) >> 3;
      count_ |= 56;
      return;
    }
    while (count_ <= 56) {
      uint64_t byte = 0;
      if (next_ < length_)
        byte = src_[next_++];
      else
        ++past_end_;
      bits_ |= byte << count_;
      count_ += 8;
    }
  }

  // Callers keep count() >= n (refill) before these; n <= 32.
  uint32_t peek(unsigned n) const { return static_cast<uint32_t>(bits_ & ((uint64_t{1} << n) - 1)); }
  void skip(unsigned n) {
    bits_ >>= n;
    count_ -= n;
  }
  uint32_t take(unsigned n) {
    uint32_t v = peek(n);
    skip(n);
    return v;
  }
  unsigned take_bit() {
    if (count_ == 0) refill();
    unsigned bit = static_cast<unsigned>(bits_ & 1);
    bits_ >>= 1;
    --count_;
    return bit;
  }
  unsigned count() const { return count_; }
  // The buffered bits, the next one lowest; only count() of them are valid.
  uint64_t window() const { return bits_; }

  // Bits consumed so far, the zero bits supplied past the end included.
  uint64_t consumed_bits() const { return (uint64_t{next_} + past_end_) * 8 - count_; }
  // True once a consumed bit lay beyond the last byte of the stream.
  bool overran() const { return consumed_bits() > uint64_t{length_} * 8; }
  // True once every byte has been entered (the decoder's test before a token).
  // While the buffer still holds bits that all come from the stream, the
  // answer is no without the sum.
  bool at_end() const {
    if (count_ != 0 && past_end_ == 0) return false;
    return consumed_bits() >= uint64_t{length_} * 8;
  }
  // Every bit in the buffer comes from the stream, none from past its end.
  bool all_real() const { return past_end_ == 0; }

 private:
  const uint8_t* src_;
  uint32_t length_;
  uint32_t next_ = 0;       // next byte of src to load
  uint32_t past_end_ = 0;   // zero bytes supplied beyond the end
  uint64_t bits_ = 0;       // bits_ holds count_ valid bits, the next one lowest
  unsigned count_ = 0;
};

}  // namespace htx::codec
