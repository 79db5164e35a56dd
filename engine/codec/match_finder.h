// The compressor's search for earlier copies: every position is filed under
// a hash of its first two bytes, each hash owning a ring of the most recent
// positions filed under it. The rings live in the lent workspace.
#pragma once

#include <cstdint>

namespace htx::codec {

// Hash moduli: the plain method gets more, shorter rings.
constexpr unsigned kPlainHashes = 1511;
constexpr unsigned kModelledHashes = 337;

struct Match {
  uint32_t length = 0;    // 0 or 1: no usable match
  uint32_t distance = 0;
};

class MatchFinder {
 public:
  // Lays the rings out in [tables, tables + bytes); ring_size() is 0 when
  // the space holds no ring at all.
  MatchFinder(uint8_t* tables, uint32_t bytes, unsigned hashes, const uint8_t* src, uint32_t length);

  unsigned ring_size() const { return ring_size_; }

  // The longest earlier copy of the bytes at p: the newest of equal length,
  // at most 257 bytes, never reaching p itself.
  Match find(uint32_t p) const;

  // Files position p (which must have a byte after it) in its ring, the
  // oldest entry giving way when the ring is full.
  void enter(uint32_t p);

 private:
  unsigned hash(uint32_t p) const { return (src_[p] + 256u * src_[p + 1]) % hashes_; }

  static constexpr uint16_t kEmpty = 0xFFFF;  // above every position of a block

  uint16_t* next_slot_;  // per hash: where its next entry goes
  uint16_t* rings_;      // hashes_ rings of ring_size_ positions
  unsigned hashes_;
  unsigned ring_size_;
  const uint8_t* src_;
  uint32_t length_;
};

}  // namespace htx::codec
