// The compressor's side of a FreqModel: to send a symbol it must know the
// symbol's rank, which the decoder never needs, so the rank-of-symbol array
// lives only here and the decoder's three models stay small.
#pragma once

#include <cstdint>

#include "engine/codec/bit_writer.h"
#include "engine/codec/freq_model.h"

namespace htx::codec {

struct EncoderModel {
  FreqModel model;
  uint16_t rank_of_symbol[kSymbols + 1];
};

inline void make_fresh(EncoderModel& m) {
  make_fresh(m.model);
  for (unsigned s = 0; s < kSymbols; ++s) m.rank_of_symbol[s] = static_cast<uint16_t>(s);
  m.rank_of_symbol[kSymbols] = 0;
}

// Recomputes the ranks after a preload made on the bare model.
inline void sync_ranks(EncoderModel& m) {
  for (unsigned r = 0; r < kSymbols; ++r) m.rank_of_symbol[m.model.symbol_at_rank[r]] = static_cast<uint16_t>(r);
}

// Sends symbol s as its path through the binary splits, then counts it.
// Returns false when the model is full (the counts would wrap); a block
// within the size limit never gets there.
inline bool encode_symbol(EncoderModel& m, BitWriter& out, unsigned s) {
  FreqModel& model = m.model;
  if (model_full(model)) return false;
  const unsigned r = m.rank_of_symbol[s];
  unsigned lo = 0, hi = kSymbols;
  while (hi - lo > 1) {
    const unsigned mid = split_point(model, lo, hi);
    if (r < mid) {
      out.put_bit(0);
      hi = mid;
    } else {
      out.put_bit(1);
      lo = mid;
    }
  }
  const unsigned j = update_at_rank(model, r);
  if (j != r) {
    m.rank_of_symbol[model.symbol_at_rank[j]] = static_cast<uint16_t>(j);
    m.rank_of_symbol[model.symbol_at_rank[r]] = static_cast<uint16_t>(r);
  }
  return true;
}

}  // namespace htx::codec
