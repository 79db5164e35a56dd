// A word index as a document brings it: any bytes read as an .IDX file, then
// walked the way the search dialog walks it (the first words, prefixes typed,
// the list scrolled both ways) and its hits read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/context.h"
#include "fuzz/support/fuzz_context.h"
#include "reader/search/word_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace htx;
  static fuzz::FuzzContext run;
  Context* const ctx = &run.ctx;
  const std::vector<uint8_t> bytes(data, data + size);
  IndexReader read = [&bytes](uint32_t offset, uint8_t* dest, uint32_t count) {
    if (offset > bytes.size() || count > bytes.size() - offset) return false;
    std::copy_n(bytes.begin() + offset, count, dest);
    return true;
  };
  WordIndex index;
  if (read_index_header(*ctx, index, read, uint32_t(bytes.size()))) {
    if (auto first = first_listed_word(*ctx, index)) {
      std::vector<WordEntry> list = words_from(*ctx, index, *first, 10);
      // Walk a little past the list both ways, and every hit of its words.
      auto w = std::optional<WordEntry>(list.back());
      for (int i = 0; i < 40 && w; ++i) w = next_word(*ctx, index, *w);
      w = list.front();
      for (int i = 0; i < 40 && w; ++i) w = previous_word(*ctx, index, *w);
      for (const WordEntry& e : list)
        for (uint32_t h = 0; h < e.hits && h < 64; ++h) read_hit(*ctx, index, e.first_hit + h);
      for (const WordEntry& e : list)
        for (size_t n = 1; n <= e.word.size() && n <= 5; ++n) find_word(*ctx, index, e.word.substr(0, n));
    }
    find_word(*ctx, index, "ab");
    find_word(*ctx, index, "9z");
  }
  ctx->last_error = 0;
  return 0;
}
