// Where a link of the document leads in the exported site: the page of its
// card, with the anchor of its line or label when the reader would open the
// card there. Cards are known from the topic bitmaps; the lines and labels
// of a card not yet met are read from its header when a link asks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/link_list.h"
#include "engine/document/card_ref.h"
#include "tools/export/card_facts.h"

namespace htx::exporting {

// What a link to a card needs to know of it.
struct TargetCard {
  int line_count = 0;
  bool scrolls = false;
  std::vector<int> labels;  // numbers from 1
};

class LinkResolver {
 public:
  // `read_target` reads a card's header (false when it cannot be read).
  explicit LinkResolver(std::function<std::optional<TargetCard>(CardRef)> read_target)
      : read_target_(std::move(read_target)) {}

  // The cards of a topic, from its bitmap.
  void add_topic(int topic, const std::array<uint8_t, 32>& bitmap);
  bool exists(CardRef ref) const;
  // Every card, in topic order then card order.
  std::vector<CardRef> all_cards() const;
  // Facts of a card already read, so no header is read twice.
  void remember(const CardFacts& facts);

  // The href of a link on card `from` ("" when it leads nowhere the site
  // has); a link within the card is "#line-N" or "#label-N".
  std::string href(const LinkDestination& to, const CardFacts& from);
  // The href of a card reference ("" when the document lacks the card).
  std::string card_href(CardRef ref) const;

 private:
  const TargetCard* target(CardRef ref);

  // A card's key in targets_: its topic's 16 bits, then its 8.
  static uint32_t key_of(int topic, int card) { return uint32_t(uint16_t(topic)) << 8 | uint8_t(card); }

  std::function<std::optional<TargetCard>(CardRef)> read_target_;
  // Hashed: every page asks for its neighbours, among thousands of cards.
  std::unordered_map<int, std::array<uint8_t, 32>> topics_;
  std::unordered_map<uint32_t, std::optional<TargetCard>> targets_;
};

// The anchors a page gives its lines and labels: the prefix, then the number.
inline constexpr const char* kLineAnchor = "line-";
inline constexpr const char* kLabelAnchor = "label-";
std::string line_anchor(int line);
std::string label_anchor(int number);

}  // namespace htx::exporting
