#include "engine/codec/match_finder.h"

#include <algorithm>
#include <new>

#include "engine/codec/stream_format.h"

namespace htx::codec {

MatchFinder::MatchFinder(uint8_t* tables, uint32_t bytes, unsigned hashes, const uint8_t* src,
                         uint32_t length)
    : hashes_(hashes), src_(src), length_(length) {
  const uint32_t pad = reinterpret_cast<uintptr_t>(tables) % alignof(uint16_t);
  tables += pad;
  bytes = bytes > pad ? bytes - pad : 0;
  const uint32_t index_bytes = hashes * sizeof(uint16_t);
  const uint32_t ring_bytes = bytes > index_bytes ? bytes - index_bytes : 0;
  ring_size_ = ring_bytes / (hashes * sizeof(uint16_t));

  next_slot_ = new (tables) uint16_t[hashes];
  rings_ = new (tables + index_bytes) uint16_t[size_t{hashes} * ring_size_];
  std::fill_n(next_slot_, hashes, uint16_t{0});
  std::fill_n(rings_, size_t{hashes} * ring_size_, kEmpty);
}

Match MatchFinder::find(uint32_t p) const {
  Match best;
  if (ring_size_ == 0 || p + 1 >= length_) return best;  // a match needs two bytes
  const uint32_t longest = std::min<uint32_t>(kMaxMatch, length_ - p);
  const unsigned h = hash(p);
  const uint16_t* ring = rings_ + size_t{h} * ring_size_;
  unsigned slot = next_slot_[h];
  const uint8_t* here = src_ + p;
  for (unsigned seen = 0; seen < ring_size_; ++seen) {
    slot = slot == 0 ? ring_size_ - 1 : slot - 1;
    const uint32_t c = ring[slot];
    if (c == kEmpty) break;  // the ring fills in order: the rest is empty too
    const uint32_t reach = std::min(longest, p - c);  // a copy never overlaps p
    if (reach <= best.length) continue;                // cannot do better
    const uint8_t* there = src_ + c;
    if (there[best.length] != here[best.length]) continue;
    uint32_t n = 0;
    while (n < reach && there[n] == here[n]) ++n;
    if (n > best.length) {  // an equal count keeps the newer candidate
      best.length = n;
      best.distance = p - c;
      if (n == longest) break;  // nothing can be longer
    }
  }
  return best;
}

void MatchFinder::enter(uint32_t p) {
  if (ring_size_ == 0 || p + 1 >= length_) return;  // the last byte starts no match
  const unsigned h = hash(p);
  unsigned slot = next_slot_[h];
  rings_[size_t{h} * ring_size_ + slot] = static_cast<uint16_t>(p);
  next_slot_[h] = static_cast<uint16_t>(slot + 1 == ring_size_ ? 0 : slot + 1);
}

}  // namespace htx::codec
