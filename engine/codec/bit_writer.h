// Writes a codec stream's bits, least significant bit of each byte first.
// The output is bounded: bytes that would fall past the capacity are counted
// but not stored, and the writer remembers that the stream did not fit.
#pragma once

#include <cstdint>

namespace htx::codec {

class BitWriter {
 public:
  BitWriter(uint8_t* dest, uint32_t capacity) : dest_(dest), capacity_(capacity) {}

  // An n-bit field, its least significant bit first; n <= 32.
  void put(uint32_t value, unsigned n) {
    bits_ |= uint64_t{value} << count_;
    count_ += n;
    while (count_ >= 8) {
      emit(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  void put_bit(unsigned bit) { put(bit, 1); }

  // Fills the last byte with zero bits.
  void finish() {
    if (count_ > 0) {
      emit(static_cast<uint8_t>(bits_));
      bits_ = 0;
      count_ = 0;
    }
  }

  // Whole bytes so far, the partly filled one not included.
  uint32_t bytes() const { return length_; }
  bool overflowed() const { return length_ > capacity_; }

 private:
  void emit(uint8_t byte) {
    if (length_ < capacity_) dest_[length_] = byte;
    ++length_;
  }

  uint8_t* dest_;
  uint32_t capacity_;
  uint32_t length_ = 0;
  uint64_t bits_ = 0;
  unsigned count_ = 0;
};

}  // namespace htx::codec
