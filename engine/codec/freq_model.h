// The adaptive frequency model shared by the decoder and the compressor: 257
// symbols (the bytes and the end symbol) kept sorted by count, rank 0 holding
// the largest. A symbol is sent as the path of a binary split over the ranks.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace htx::codec {

constexpr unsigned kSymbols = 257;
// Zero sums after rank 257, to a whole number of groups of eight, so that a
// scan of sixteen sums from the group of any rank stays inside the record.
constexpr unsigned kTailPadding = 22;
constexpr unsigned kHintNodes = 64;  // the nodes of the code's first six levels

struct alignas(16) FreqModel {
  // counts[r]: how often the symbol at rank r has been seen (from 1); the
  // counts never increase from one rank to the next. (Both arrays are
  // padded to a multiple of 16 bytes, which keeps tail aligned.)
  uint16_t counts[kSymbols + 7];
  uint16_t symbol_at_rank[kSymbols + 7];
  // tail[r] = counts[r] + ... + counts[256], so tail[0] is the total and
  // tail[257] is 0. Kept alongside the counts because the weight of any run
  // of ranks is then one subtraction, and an update (which grows one count)
  // touches only the entries up to that count's rank: few for frequent
  // symbols. Aligned, so that updates and scans move whole groups.
  alignas(16) uint16_t tail[kSymbols + 1 + kTailPadding];
  // The decoder's memory of where the splits near the top of the code fell
  // last time (rank - 1, by node of the first six levels): counts
  // grow by one at a time, so those splits seldom move. A hint is checked
  // before it is used, so a stale one costs only the scan it would have
  // saved; the code itself never depends on it.
  uint8_t split_hint[kHintNodes];
  // The first rank whose count is still 1; every rank after it has count 1
  // too (the symbols not yet seen), so there tail[r] is simply 257 - r.
  uint16_t first_one;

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

#if defined(__SSE2__)
inline __m128i load_lanes(const uint16_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store_lanes(uint16_t* p, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }
#endif

// tail[0..j] += 1, in whole aligned groups of eight (the last one masked),
// so that the split scans below read back exactly the groups written here.
inline void add_one_through(uint16_t* tail, unsigned j) {
#if defined(__SSE2__)
  const __m128i one = _mm_set1_epi16(1);
  unsigned r = 0;
  for (; r + 8 <= j + 1; r += 8) store_lanes(tail + r, _mm_add_epi16(load_lanes(tail + r), one));
  if (r <= j) {
    // Lanes r .. j gain one: the lane index is below j + 1 - r.
    const __m128i lane = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    const __m128i grow = _mm_and_si128(_mm_cmpgt_epi16(_mm_set1_epi16(static_cast<short>(j + 1 - r)), lane), one);
    store_lanes(tail + r, _mm_add_epi16(load_lanes(tail + r), grow));
  }
#else
  for (unsigned r = 0; r <= j; ++r) ++tail[r];
#endif
}

// The first rank of the run of equal counts that holds rank `known`, whose
// count is `count`. Runs are short once a model has learnt its data, so the
// search goes back from there a group at a time.
inline unsigned first_rank_with_count(const FreqModel& model, unsigned known, uint16_t count) {
  unsigned r = known;  // counts[r .. known] all equal count
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi16(static_cast<short>(count));
  while (r >= 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(model.counts + r - 8));
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, want)));
    if (same != 0xFFFF) {
      // The highest lane that differs ends the run.
      const unsigned differs = ~same & 0xFFFF;
      return r - 8 + (31 - static_cast<unsigned>(std::countl_zero(differs))) / 2 + 1;
    }
    r -= 8;
  }
#endif
  while (r > 0 && model.counts[r - 1] == count) --r;
  return r;
}

// Counts one more use of the symbol at rank k. It moves to the front of the
// run of ranks that shared its old count (never past an equal count), so the
// counts stay sorted and only the count at the returned rank has grown.
// Returns that rank; the caller has checked model_full.
inline unsigned update_at_rank(FreqModel& model, unsigned k) {
  const uint16_t count = model.counts[k];
  unsigned j = k;
  if (count == 1) {
    // A first use: the run of ones starts at first_one.
    j = model.first_one++;
    if (j != k) {
      const uint16_t symbol = model.symbol_at_rank[j];
      model.symbol_at_rank[j] = model.symbol_at_rank[k];
      model.symbol_at_rank[k] = symbol;
    }
  } else if (k > 0 && model.counts[k - 1] == count) {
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
// (rounded down), i.e. the first m with tail[m] <= target, where target is
// tail[lo] - (tail[lo] - tail[hi]) / 2. Because the
// counts are sorted the first part never takes the whole range: the answer
// lies in [lo + 1, hi - 1].
// split_at takes the target the caller has computed, split_point makes it.
inline unsigned split_at(const FreqModel& model, unsigned lo, unsigned hi, unsigned target) {
  const uint16_t* tail = model.tail;
  if (tail[model.first_one] > target) {
    // The split lies among the ones, where tail[m] = 257 - m.
    const unsigned m = kSymbols - target;
    return m < hi - 1 ? m : hi - 1;
  }
  if (tail[lo + 1] <= target) return lo + 1;
#if defined(__SSE2__)
  // Sixteen sums a time from the aligned group that holds lo + 2: the sums
  // fall with the rank, so those before lo + 2 are all above the target and
  // need no mask. A lane is at or below the target where the saturating
  // difference sum - target is zero. The sums past rank 256 are zero, so
  // the scan stops inside the record whatever the counts hold.
  const __m128i limit = _mm_set1_epi16(static_cast<short>(target));
  const __m128i zero = _mm_setzero_si128();
  for (unsigned m = (lo + 2) & ~7u;; m += 16) {
    const unsigned low = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(load_lanes(tail + m), limit), zero)));
    const unsigned high = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(load_lanes(tail + m + 8), limit), zero)));
    const unsigned at_or_below = low | high << 16;
    if (at_or_below != 0) {
      const unsigned found = m + static_cast<unsigned>(std::countr_zero(at_or_below)) / 2;
      return found < hi - 1 ? found : hi - 1;
    }
  }
#else
  unsigned above = lo + 1;  // tail[above] > target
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
#endif
}

inline unsigned split_point(const FreqModel& model, unsigned lo, unsigned hi) {
  const unsigned base = model.tail[lo];
  return split_at(model, lo, hi, base - (base - model.tail[hi]) / 2);
}

}  // namespace htx::codec
