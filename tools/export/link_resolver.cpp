#include "tools/export/link_resolver.h"

#include <algorithm>

#include "tools/export/output_files.h"

namespace htx::exporting {

namespace {

constexpr int kToLine = 1, kToLabel = 2, kToCard = 3, kToCardLine = 4, kToCardLabel = 5;

TargetCard target_of(const CardFacts& facts) {
  TargetCard t;
  t.line_count = facts.line_count;
  t.scrolls = facts.scrolls;
  for (const auto& [number, line] : facts.labels) t.labels.push_back(number);
  return t;
}

}  // namespace

std::string line_anchor(int line) { return kLineAnchor + std::to_string(line); }
std::string label_anchor(int number) { return kLabelAnchor + std::to_string(number); }

void LinkResolver::add_topic(int topic, const std::array<uint8_t, 32>& bitmap) { topics_[topic] = bitmap; }

bool LinkResolver::exists(CardRef ref) const {
  const auto it = topics_.find(ref.topic);
  return ref.valid() && it != topics_.end() && (it->second[ref.card / 8] & (1u << (ref.card % 8)));
}

std::vector<CardRef> LinkResolver::all_cards() const {
  std::vector<int> topics;
  for (const auto& [topic, bitmap] : topics_) topics.push_back(topic);
  std::sort(topics.begin(), topics.end());
  std::vector<CardRef> cards;
  for (const int topic : topics) {
    const std::array<uint8_t, 32>& bitmap = topics_.at(topic);
    for (int card = 0; card < 256; ++card)
      if (bitmap[size_t(card / 8)] & (1u << (card % 8))) cards.push_back({int16_t(topic), uint8_t(card)});
  }
  return cards;
}

void LinkResolver::remember(const CardFacts& facts) { targets_[key_of(facts.topic, facts.card)] = target_of(facts); }

const TargetCard* LinkResolver::target(CardRef ref) {
  const uint32_t key = key_of(ref.topic, ref.card);
  auto it = targets_.find(key);
  if (it == targets_.end()) it = targets_.emplace(key, read_target_(ref)).first;
  return it->second ? &*it->second : nullptr;
}

std::string LinkResolver::card_href(CardRef ref) const {
  return exists(ref) ? page_name(ref.topic, ref.card) : std::string();
}

std::string LinkResolver::href(const LinkDestination& to, const CardFacts& from) {
  int kind = to.kind;
  const bool here = to.ref_valid && to.ref.topic == from.topic && to.ref.card == from.card;
  if ((kind == kToCardLine || kind == kToCardLabel) && here) kind -= kToCard;
  // Within the card the reader moves only in a card that scrolls; the link
  // then still names a place of this page. (The page's own name comes
  // first: its links are written from the site's top.)
  const std::string own = page_name(from.topic, from.card);
  if (kind == kToLine) return to.line < from.line_count ? own + "#" + line_anchor(to.line) : own;
  if (kind == kToLabel) return from.has_label(to.label + 1) ? own + "#" + label_anchor(to.label + 1) : own;
  if (kind < kToCard || kind > kToCardLabel || !to.ref_valid || !exists(to.ref)) return "";
  std::string page = page_name(to.ref.topic, to.ref.card);
  if (kind == kToCard) return page;
  const TargetCard* t = target(to.ref);
  if (!t || !t->scrolls) return page;  // such a card always opens at its top
  if (kind == kToCardLine && to.line > 0 && to.line < t->line_count) return page + "#" + line_anchor(to.line);
  if (kind == kToCardLabel && std::count(t->labels.begin(), t->labels.end(), to.label + 1))
    return page + "#" + label_anchor(to.label + 1);
  return page;
}

}  // namespace htx::exporting
