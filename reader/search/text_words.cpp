#include "reader/search/text_words.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"

namespace htx {

namespace {


// Looks words up by their characters, without making a string of each.
struct WordHash {
  using is_transparent = void;
  // FNV-1a: words are short, and most are looked up again and again.
  size_t operator()(std::string_view w) const {
    uint64_t h = 1469598103934665603ull;
    for (const char c : w) h = (h ^ uint8_t(c)) * 1099511628211ull;
    return size_t(h);
  }
};
struct WordEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

struct Collector {
  std::unordered_map<std::string, size_t, WordHash, WordEqual> where;  // word -> its place in `words`
  std::vector<IndexedWord>& words;
  // The places of recently seen words by a few bits of their hash: most
  // words of a document are its common ones, found here without the map.
  std::array<size_t, 1024> recent;

  explicit Collector(std::vector<IndexedWord>& out) : words(out) { recent.fill(SIZE_MAX); }

  void add(std::string_view word, const Hit& hit) {
    size_t& slot = recent[WordHash{}(word) & (recent.size() - 1)];
    size_t place = slot;
    if (place == SIZE_MAX || words[place].word != word) {
      auto it = where.find(word);
      if (it == where.end()) {
        it = where.emplace(std::string(word), words.size()).first;
        words.push_back({std::string(word), {}});
      }
      place = slot = it->second;
    }
    // A word's hit count is 16 bits in the index: hits past that many are
    // not listed.
    std::vector<Hit>& hits = words[place].hits;
    if (hits.size() < kMostHitsOfAWord) hits.push_back(hit);
  }
};

// The words of every line of the located card's text.
bool collect_card(Context& ctx, int topic, int card, Collector& out) {
  DocumentState& doc = *ctx.document;
  if (doc.card_type != kTextCard) return true;
  CardLine decoded;
  int line = 0;
  for (int s = 0; s < doc.section_count && line < doc.line_count; ++s) {
    if (!load_section(ctx, s) || !decode_section(ctx, 0, s, 0)) return false;
    SectionLines lines(doc.text_slot[0].data(), doc.slot_length[0]);
    std::span<const uint8_t> bytes;
    for (int l = 0; l < doc.section_lines[s] && lines.next(bytes); ++l, ++line) {
      decode_card_line(bytes, decoded);
      const Hit hit{topic, card, line};
      for_each_word(decoded, [&](std::string_view word) { out.add(word, hit); });
    }
  }
  return true;
}

}  // namespace

bool collect_document_words(Context& ctx, std::vector<IndexedWord>& words) {
  DocumentState& doc = *ctx.document;
  const int topic_now = doc.current_topic, card_now = doc.current_card, top_now = doc.top_line;
  Collector out(words);
  bool ok = true;
  const DirectoryInfo& dir = *doc.directory;
  for (size_t j = 0; j < dir.topic_count && ok; ++j) {
    const int topic = dir.topic_numbers[j];
    // Locating any card of the topic brings its block to the head of the
    // cache, where its bitmap says which cards it has.
    const bool first_there = locate_card(ctx, topic, 0) != 0;
    ctx.last_error = 0;
    const TopicBlock* block = dir.block_cache;
    if (!block || block->topic != topic) continue;  // a block that cannot be read has no words
    std::array<uint8_t, 32> cards;
    std::copy_n(block->data, cards.size(), cards.begin());
    for (int card = 0; card < 256 && ok; ++card) {
      if (!(cards[size_t(card / 8)] & (1u << (card % 8)))) continue;
      if ((card != 0 || !first_there) && !locate_card(ctx, topic, card)) {
        ctx.last_error = 0;  // a card that cannot be found has no words
        continue;
      }
      ok = read_card_header(ctx) && collect_card(ctx, topic, card, out);
    }
  }
  const int16_t error = ctx.last_error;
  if (locate_card(ctx, topic_now, card_now)) read_card_header(ctx);
  doc.current_topic = int16_t(topic_now);
  doc.current_card = int16_t(card_now);
  doc.top_line = int16_t(top_now);
  if (!ok && error == 0) ctx.last_error = 8;
  return ok;
}

}  // namespace htx
