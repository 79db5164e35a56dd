// Reads big-endian fields from a buffer of known size. A read past the end
// sets the cursor's failure and yields zeros, so a parser of a damaged
// document checks once at the end instead of before every field, and never
// reads outside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/document/card_ref.h"

namespace htx {

class ByteCursor {
 public:
  ByteCursor(const uint8_t* data, size_t size, size_t pos = 0)
      : data_(data), size_(size), pos_(pos), ok_(pos <= size) {}

  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  size_t remaining() const { return ok_ ? size_ - pos_ : 0; }
  const uint8_t* here() const { return data_ + (ok_ ? pos_ : 0); }
  void fail() { ok_ = false; }

  // True (and advances) when n more bytes are there.
  bool take(size_t n) {
    if (!ok_ || n > size_ - pos_) {
      ok_ = false;
      return false;
    }
    pos_ += n;
    return true;
  }
  void skip(size_t n) { take(n); }

  uint8_t u8() { return take(1) ? data_[pos_ - 1] : 0; }
  uint16_t u16() { return take(2) ? uint16_t(data_[pos_ - 2] << 8 | data_[pos_ - 1]) : 0; }
  uint32_t u24() {
    if (!take(3)) return 0;
    const uint8_t* p = data_ + pos_ - 3;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  uint32_t u32() {
    if (!take(4)) return 0;
    const uint8_t* p = data_ + pos_ - 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  }
  CardRef card_ref() { return take(3) ? decode_card_ref(data_ + pos_ - 3) : CardRef{}; }
  void bytes(uint8_t* dest, size_t n) {
    if (take(n)) std::memcpy(dest, data_ + pos_ - n, n);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_;
  bool ok_;
};

}  // namespace htx
