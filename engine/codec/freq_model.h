// The adaptive frequency model shared by the decoder and the compressor: 257
// symbols (the bytes and the end symbol) kept sorted by count, rank 0 holding
// the largest. A symbol is sent as the path of a binary split over the ranks.
#pragma once

#include <cstdint>

namespace htx::codec {

constexpr unsigned kSymbols = 257;

struct FreqModel {
  // counts[r]: how often the symbol at rank r has been seen (from 1); the
  // counts never increase from one rank to the next.
  uint16_t counts[kSymbols + 7];
  uint16_t symbol_at_rank[kSymbols + 7];
  // tail[r] = counts[r] + ... + counts[256], so tail[0] is the total and
  // tail[257] is 0. Kept alongside the counts because the weight of any run
  // of ranks is then one subtraction, and an update (which grows one count)
  // touches only the entries up to that count's rank: few for frequent
  // symbols. Padded so that a scan may read a whole group past rank 257.
  uint16_t tail[kSymbols + 1 + 14];

  uint16_t total() const { return tail[0]; }
};

// Every count 1, every symbol at the rank equal to its value, total 257.
void make_fresh(FreqModel& model);

// The preloads, made on a fresh model, by rank: whatever symbol stands at a
// rank when it is updated gains the count.
void preload_method1_distance(FreqModel& model);
void preload_modelled_distance(FreqModel& model);  // methods 2 and 3
void preload_modelled_length(FreqModel& model);    // methods 2 and 3

// The totals stay below 65536 for any block that fits the size limit; a
// damaged stream may go on longer, so the decoder stops before a wrap.
inline bool model_full(const FreqModel& model) { return model.tail[0] == 0xFFFF; }

// The rank of the first count at or below count, searching ranks [0, below):
// the start of the run of equal counts that ends just before `below`.
inline unsigned first_rank_with_count(const FreqModel& model, unsigned below, uint16_t count) {
  unsigned lo = 0, hi = below;  // the answer lies in [lo, hi]
  while (lo < hi) {
    unsigned mid = (lo + hi) / 2;
    if (model.counts[mid] > count)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Counts one more use of the symbol at rank k. It moves to the front of the
// run of ranks that shared its old count (never past an equal count), so the
// counts stay sorted and only the count at the returned rank has grown.
// Returns that rank; the caller has checked model_full.
inline unsigned update_at_rank(FreqModel& model, unsigned k) {
  const uint16_t count = model.counts[k];
  unsigned j = k;
  if (k > 0 && model.counts[k - 1] == count) {
    j = first_rank_with_count(model, k - 1, count);
    const uint16_t symbol = model.symbol_at_rank[j];
    model.symbol_at_rank[j] = model.symbol_at_rank[k];
    model.symbol_at_rank[k] = symbol;
  }
  model.counts[j] = static_cast<uint16_t>(count + 1);
  for (unsigned r = 0; r <= j; ++r) ++model.tail[r];
  return j;
}

// The split of ranks [lo, hi) (two or more): one past the last rank of the
// first part, the shortest run from lo whose counts reach half the weight
// (rounded down). The first part never takes the whole range, and tail[257]
// is 0, so the scan always stops inside the model.
inline unsigned split_point(const FreqModel& model, unsigned lo, unsigned hi) {
  const unsigned base = model.tail[lo];
  const unsigned weight = base - model.tail[hi];
  const unsigned target = base - weight / 2;  // first part: tail[m] <= target
  unsigned m = lo + 1;
  while (model.tail[m] > target) ++m;
  return m;
}

}  // namespace htx::codec
