#include "tools/export/site_search.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/shell/files.h"
#include "reader/search/search_session.h"
#include "reader/search/text_words.h"
#include "tools/builder/document_inspector.h"

namespace htx::exporting {

namespace {

constexpr int16_t kNoIndex = 19;
// A damaged index could make its word list go round for ever.
constexpr size_t kMostWords = 4'000'000;

uint32_t word_hash(std::string_view word) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : word) h = (h ^ uint8_t(c)) * 1099511628211ull;
  return uint32_t(h ^ (h >> 32));
}

// Words are short: a loop compares them sooner than a call to memcmp.
bool same_word(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

void read_index_words(Context& ctx, SearchSession& session, WordCollector& into) {
  WordIndex& index = session.index;
  std::optional<WordEntry> word = first_word_from(ctx, index, 0);
  for (size_t n = 0; word && n < kMostWords; ++n) {
    for (uint32_t h = 0; h < word->hits; ++h) {
      const std::optional<Hit> hit = read_hit(ctx, index, word->first_hit + h);
      if (hit) into.add(word->word, {hit->topic, hit->card, hit->line});
    }
    const std::optional<WordEntry> next = next_word(ctx, index, *word);
    if (next && next->group == word->group && next->block == word->block && next->position <= word->position) break;
    word = next;
  }
}

}  // namespace

void WordCollector::grow() {
  std::vector<uint64_t> grown(std::max<size_t>(64, slots_.size() * 2), 0);
  const size_t mask = grown.size() - 1;
  for (const uint64_t slot : slots_) {
    if (!slot) continue;
    size_t at = (slot >> 32) & mask;
    while (grown[at]) at = (at + 1) & mask;
    grown[at] = slot;
  }
  slots_ = std::move(grown);
}

inline WordCards& WordCollector::cards_of(std::string_view word) {
  if (slots_.size() < 2 * (words_.size() + 1)) grow();
  const uint64_t hash = word_hash(word);
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const uint64_t slot = slots_[at];
    if (!slot) {
      words_.emplace_back(std::string(word), WordCards{});
      slots_[at] = hash << 32 | uint64_t(words_.size());
      return words_.back().second;
    }
    if (slot >> 32 != hash) continue;
    auto& entry = words_[uint32_t(slot) - 1];
    if (same_word(entry.first, word)) return entry.second;
  }
}

void WordCollector::add(std::string_view word, const WordPlace& place) {
  WordCards& cards = cards_of(word);
  if (cards.last.topic == place.topic && cards.last.card == place.card) return;  // listed at its first line
  cards.last = place;
  if (cards.places.size() < kCardsPerWord) cards.places.push_back(place);
  ++cards.cards;
}

void WordCollector::add_line(int topic, int card, int line, const CardLine& decoded) {
  for_each_word(decoded, [&](std::string_view word) { add(word, {topic, card, line}); });
}

std::vector<std::pair<std::string, WordCards>> WordCollector::sorted() const {
  std::vector<std::pair<std::string, WordCards>> out = words_;
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

SiteSearch gather_search(Context& ctx, const WordCollector& gathered) {
  SiteSearch search;
  SearchSession session;
  session.mode = WordIndexMode::kFile;
  ctx.last_error = 0;
  if (open_search_index(ctx, session)) {
    WordCollector from_file;
    read_index_words(ctx, session, from_file);
    search.words = from_file.sorted();
  } else {
    if (ctx.last_error != kNoIndex) search.problem = build::error_message(ctx.last_error, "");
    search.words = gathered.sorted();
  }
  if (session.file_handle >= 0) file_close(ctx, session.file_handle);
  ctx.last_error = 0;
  if (load_card_titles(ctx, session)) search.titles = session.titles;
  ctx.last_error = 0;
  return search;
}

}  // namespace htx::exporting
