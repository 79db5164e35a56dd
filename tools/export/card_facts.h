// What an export keeps of a card once its record has been read: its place,
// kind, title, references and the lines its labels stand on. Pages are
// written from these after the document store has moved on to other cards.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/document/card_ref.h"

namespace htx {
struct Context;
}

namespace htx::exporting {

struct CardFacts {
  int topic = 0;
  int card = 0;  // 0-based
  int type = 0;  // kTextCard, kPictureCard or another kind
  std::string title;  // code page 437
  std::optional<CardRef> origin, more, next, prev, entry_event, exit_event;
  int line_count = 0;
  bool scrolls = false;
  std::vector<std::pair<int, int>> labels;  // label number (from 1), line
  bool has_label(int number) const;
};

// The facts of the current card (its header read by read_card_header).
CardFacts current_card_facts(const Context& ctx);

// Calls `line` with each stored line of the current text card, in order,
// with its index; false (last_error set) when a section cannot be read.
using LineVisitor = std::function<void(int index, std::span<const uint8_t> bytes)>;
bool for_each_card_line(Context& ctx, const LineVisitor& line);

// "12-3": a card as the reader's command line names it.
std::string card_label(int topic, int card_index);

}  // namespace htx::exporting
