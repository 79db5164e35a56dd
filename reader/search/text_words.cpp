#include "reader/search/text_words.h"

#include <string>
#include <unordered_map>

#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"

namespace htx {

namespace {

bool word_character(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

struct Collector {
  std::unordered_map<std::string, size_t> where;  // word -> its place in `words`
  std::vector<IndexedWord>& words;

  void add(std::string_view word, const Hit& hit) {
    auto [it, fresh] = where.try_emplace(std::string(word), words.size());
    if (fresh) words.push_back({std::string(word), {}});
    words[it->second].hits.push_back(hit);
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

void for_each_word(const CardLine& line, const std::function<void(std::string_view)>& word) {
  // What the reader sees: the runs' characters one after another; a field
  // stands apart from the text around it.
  std::string seen;
  for (const CardRun& run : line.runs) {
    if (run.layout == CodeLayout::Field) seen += ' ';
    else seen += run.text;
  }
  std::string current;
  auto flush = [&] {
    if (!current.empty()) word(current.size() > kMaxWordLength ? current.substr(0, kMaxWordLength) : current);
    current.clear();
  };
  for (const char ch : seen) {
    const uint8_t c = uint8_t(ch);
    if (!word_character(c)) {
      flush();
      continue;
    }
    current += (c >= 'A' && c <= 'Z') ? char(c + 32) : ch;
  }
  flush();
}

bool collect_document_words(Context& ctx, std::vector<IndexedWord>& words) {
  DocumentState& doc = *ctx.document;
  const int topic_now = doc.current_topic, card_now = doc.current_card, top_now = doc.top_line;
  Collector out{{}, words};
  bool ok = true;
  const DirectoryInfo& dir = *doc.directory;
  for (size_t j = 0; j < dir.topic_count && ok; ++j) {
    const int topic = dir.topic_numbers[j];
    for (int card = 0; card < 256 && ok; ++card) {
      // A card the topic does not have is no failure.
      if (!locate_card(ctx, topic, card)) {
        ctx.last_error = 0;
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
