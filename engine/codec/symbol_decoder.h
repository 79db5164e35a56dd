// Receiving a symbol of a FreqModel: the same binary splits the sender made,
// each bit of the stream choosing the part that holds the symbol.
#pragma once

#include "engine/codec/bit_reader.h"
#include "engine/codec/freq_model.h"

namespace htx::codec {

constexpr int kModelFull = -1;

// Returns the symbol (0 to 256) and counts it, or kModelFull when one more
// count would wrap (only a damaged stream runs that long).
inline int decode_symbol(FreqModel& model, BitReader& in) {
  if (model_full(model)) return kModelFull;
  const uint16_t* tail = model.tail;
  unsigned lo = 0, hi = kSymbols;
  unsigned node = 1;  // the split's place in the code tree: root 1, children 2n and 2n + 1
  do {
    const unsigned target = tail[lo] - (tail[lo] - tail[hi]) / 2;
    unsigned mid;
    if (node < kHintNodes) {
      // The split is the first rank past lo whose sum is at or below the
      // target: the hint is right when it is and the rank before is not.
      mid = model.split_hint[node] + 1u;
      if (!(mid > lo && mid < hi && tail[mid] <= target && tail[mid - 1] > target)) {
        // Mostly the split has moved by one rank since.
        if (mid > lo && mid + 1 < hi && tail[mid] > target && tail[mid + 1] <= target)
          ++mid;
        else
          mid = split_at(model, lo, hi, target);
        model.split_hint[node] = static_cast<uint8_t>(mid - 1);
      }
    } else {
      mid = split_at(model, lo, hi, target);
    }
    const unsigned bit = in.take_bit();
    node = 2 * node + bit;
    if (bit)
      lo = mid;
    else
      hi = mid;
  } while (hi - lo > 1);
  const int symbol = model.symbol_at_rank[lo];
  update_at_rank(model, lo);
  return symbol;
}

}  // namespace htx::codec
