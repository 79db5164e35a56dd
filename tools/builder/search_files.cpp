#include "tools/builder/search_files.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "engine/content/card_line.h"
#include "reader/search/index_writer.h"
#include "reader/search/text_words.h"

namespace htx::build {

namespace {

std::vector<IndexedWord> plan_words(const DocumentPlan& plan) {
  std::vector<IndexedWord> words;
  std::unordered_map<std::string, size_t> where;
  CardLine decoded;
  for (const TopicPlan& topic : plan.topics) {
    // Hits are listed card by card, as the reader walks a topic's cards.
    std::vector<const CardPlan*> cards;
    for (const CardPlan& card : topic.cards) cards.push_back(&card);
    std::stable_sort(cards.begin(), cards.end(), [](const CardPlan* a, const CardPlan* b) { return a->index < b->index; });
    for (const CardPlan* c : cards) {
      const CardPlan& card = *c;
      if (card.type != 1) continue;
      int line = 0;
      for (const SectionPlan& section : card.sections) {
        for (const std::string& bytes : section.lines) {
          decode_card_line(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), decoded);
          const Hit hit{topic.number, card.index, line++};
          for_each_word(decoded, [&](std::string_view word) {
            auto [it, fresh] = where.try_emplace(std::string(word), words.size());
            if (fresh) words.push_back({std::string(word), {}});
            words[it->second].hits.push_back(hit);
          });
        }
      }
    }
  }
  return words;
}

}  // namespace

bool build_search_files(const DocumentPlan& plan, BuiltDocument& out, std::string& error) {
  if (!plan.title_lines.empty()) {
    std::string text;
    for (const std::string& line : plan.title_lines) text += line + "\r\n";
    out.titles = std::move(text);
  }
  if (!plan.word_index) return true;
  std::vector<IndexedWord> words = plan_words(plan);
  IndexLayout layout;
  layout.char_map = plan.word_index->char_map;
  layout.compressed = plan.word_index->compressed;
  auto image = write_word_index(std::move(words), layout, error);
  if (!image) return false;
  out.word_index = std::move(*image);
  return true;
}

}  // namespace htx::build
