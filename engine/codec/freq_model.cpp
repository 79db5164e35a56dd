#include "engine/codec/freq_model.h"

namespace htx::codec {

void make_fresh(FreqModel& model) {
  for (unsigned r = 0; r < kSymbols; ++r) {
    model.counts[r] = 1;
    model.symbol_at_rank[r] = static_cast<uint16_t>(r);
  }
  for (unsigned r = kSymbols; r < kSymbols + 7; ++r) {
    model.counts[r] = 0;
    model.symbol_at_rank[r] = 0;
  }
  for (unsigned r = 0; r <= kSymbols; ++r) model.tail[r] = static_cast<uint16_t>(kSymbols - r);
  for (unsigned r = kSymbols + 1; r < kSymbols + 1 + kTailPadding; ++r) model.tail[r] = 0;
  for (auto& hint : model.split_hint) hint = 0;
  model.first_one = 0;
}

namespace {

void update_repeatedly(FreqModel& model, unsigned rank, int times) {
  for (int i = 0; i < times; ++i) update_at_rank(model, rank);
}

}  // namespace

// Short distances are likelier: the first few high bytes start ahead.
void preload_method1_distance(FreqModel& model) {
  update_repeatedly(model, 1, 4);
  update_repeatedly(model, 2, 3);
  update_repeatedly(model, 3, 2);
}

// High byte 0 (distances below 256) starts far ahead of the rest.
void preload_modelled_distance(FreqModel& model) { update_repeatedly(model, 0, 64); }

// The shortest lengths start ahead.
void preload_modelled_length(FreqModel& model) {
  for (unsigned rank = 0; rank < 4; ++rank) update_repeatedly(model, rank, 4);
}

}  // namespace htx::codec
