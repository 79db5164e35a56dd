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
  unsigned lo = 0, hi = kSymbols;
  do {
    const unsigned mid = split_point(model, lo, hi);
    if (in.take_bit())
      lo = mid;
    else
      hi = mid;
  } while (hi - lo > 1);
  const int symbol = model.symbol_at_rank[lo];
  update_at_rank(model, lo);
  return symbol;
}

}  // namespace htx::codec
