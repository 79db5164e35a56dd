// The adaptive frequency model shared by the decoder and the compressor: 257
// symbols (the bytes and the end symbol) kept sorted by count, rank 0 holding
// the largest. A symbol is sent as the path of a binary split over the ranks.
#pragma once

#include <cstdint>
#include <cstring>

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

// tail[0..j] += 1, eight sums at a time where the compiler offers vectors.
inline void add_one_through(uint16_t* tail, unsigned j) {
  unsigned r = 0;
#if defined(__GNUC__)
  typedef uint16_t Lanes __attribute__((vector_size(16)));
  for (; r + 8 <= j + 1; r += 8) {
    Lanes v;
    std::memcpy(&v, tail + r, sizeof v);
    v += 1;
    std::memcpy(tail + r, &v, sizeof v);
  }
#endif
  for (; r <= j; ++r) ++tail[r];
}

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
  add_one_through(model.tail, j);
  return j;
}

// The split of ranks [lo, hi) (two or more): one past the last rank of the
// first part, the shortest run from lo whose counts reach half the weight
// (rounded down), i.e. the first m with tail[m] <= target below. A frequent
// symbol's part ends at once; otherwise the running sums, which fall with
// the rank, are searched by doubling steps and then halving. Because the
// counts are sorted the first part never takes the whole range, so the
// answer lies in [lo + 1, hi - 1] and the search never looks outside it.
inline unsigned split_point(const FreqModel& model, unsigned lo, unsigned hi) {
  const uint16_t* tail = model.tail;
  const unsigned base = tail[lo];
  const unsigned target = base - (base - tail[hi]) / 2;
  unsigned above = lo + 1;  // tail[above] > target, once past the first test
  if (tail[above] <= target) return above;
  const unsigned last = hi - 1;
  unsigned step = 1;
  unsigned probe = above + 1;
  while (probe < last && tail[probe] > target) {
    above = probe;
    step <<= 1;
    probe = above + step;
  }
  if (probe > last) probe = last;
  while (probe - above > 1) {
    const unsigned mid = (above + probe) / 2;
    if (tail[mid] > target)
      above = mid;
    else
      probe = mid;
  }
  return probe;
}

}  // namespace htx::codec
