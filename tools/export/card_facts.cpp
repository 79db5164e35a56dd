#include "tools/export/card_facts.h"

#include <algorithm>

#include "engine/content/card_line.h"
#include "engine/content/card_text.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"

namespace htx::exporting {

namespace {

std::optional<CardRef> ref_if(const DocumentState& doc, int which, const CardRef& ref) {
  if (!(doc.card_flags & (1u << (kCardFirstRefBit + which))) || !ref.valid()) return std::nullopt;
  return ref;
}

}  // namespace

bool CardFacts::has_label(int number) const {
  return std::any_of(labels.begin(), labels.end(), [&](const auto& l) { return l.first == number; });
}

CardFacts current_card_facts(const Context& ctx) {
  const DocumentState& doc = *ctx.document;
  CardFacts facts;
  facts.topic = doc.current_topic;
  facts.card = doc.current_card;
  facts.type = doc.card_type;
  if (doc.card_flags & kCardHasTitle) facts.title = doc.card_title;
  facts.origin = ref_if(doc, 0, doc.origin_ref);
  facts.more = ref_if(doc, 1, doc.more_ref);
  facts.entry_event = ref_if(doc, 2, doc.entry_event_ref);
  facts.exit_event = ref_if(doc, 3, doc.exit_event_ref);
  facts.next = ref_if(doc, 5, doc.next_ref);
  facts.prev = ref_if(doc, 6, doc.prev_ref);
  facts.line_count = doc.card_type == kTextCard ? std::max<int>(doc.line_count, 0) : 0;
  facts.scrolls = doc.card_type == kTextCard && card_text_scrolls(doc);
  for (int i = 0; i < doc.label_count && i < int(doc.label_id.size()); ++i)
    facts.labels.emplace_back(doc.label_id[size_t(i)] + 1, doc.label_line[size_t(i)]);
  return facts;
}

bool for_each_card_line(Context& ctx, const LineVisitor& line) {
  DocumentState& doc = *ctx.document;
  int index = 0;
  for (int s = 0; s < doc.section_count && index < doc.line_count; ++s) {
    if (!load_section(ctx, s) || !decode_section(ctx, 0, s, 0)) {
      if (ctx.last_error == 0) ctx.last_error = 8;
      return false;
    }
    SectionLines lines(doc.text_slot[0].data(), doc.slot_length[0]);
    std::span<const uint8_t> bytes;
    for (int l = 0; l < doc.section_lines[size_t(s)] && index < doc.line_count && lines.next(bytes); ++l)
      line(index++, bytes);
  }
  return true;
}

std::string card_label(int topic, int card_index) {
  return std::to_string(topic) + "-" + std::to_string(card_index + 1);
}

}  // namespace htx::exporting
