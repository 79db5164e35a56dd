// Builds codec streams by hand, bit by bit in stream order, so that a test
// can state a stream the way the format describes it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace htx::codec::testing {

class StreamBits {
 public:
  // An n-bit field, least significant bit first.
  StreamBits& field(uint32_t value, unsigned n) {
    for (unsigned i = 0; i < n; ++i) bit((value >> i) & 1);
    return *this;
  }
  // Bits written in the order they are sent, e.g. "0001".
  StreamBits& bits(std::string_view sent) {
    for (char c : sent)
      if (c == '0' || c == '1') bit(c == '1');
    return *this;
  }
  StreamBits& bit(unsigned b) {
    if (count_ % 8 == 0) bytes_.push_back(0);
    if (b) bytes_.back() = static_cast<uint8_t>(bytes_.back() | (1u << (count_ % 8)));
    ++count_;
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  size_t bit_count() const { return count_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t count_ = 0;
};

}  // namespace htx::codec::testing
