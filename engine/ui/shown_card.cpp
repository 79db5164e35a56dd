#include "engine/ui/shown_card.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/ui/file_names.h"

namespace htx {

namespace {

std::array<CardRef*, 7> refs_of(DocumentState& d) {
  return {&d.origin_ref, &d.more_ref, &d.entry_event_ref, &d.exit_event_ref, &d.print_ref, &d.next_ref, &d.prev_ref};
}

}  // namespace

ShownCard::ShownCard(Context& ctx) : ctx_(ctx) {
  DocumentState& d = *ctx.document;
  topic_ = d.current_topic, card_ = d.current_card, type_ = d.card_type, top_line_ = d.top_line;
  line_count_ = d.line_count, label_count_ = d.label_count, section_count_ = d.section_count;
  flags_ = d.card_flags, record_length_ = d.card_record_length;
  section_size_ = d.section_size, section_lines_ = d.section_lines, section_method_ = d.section_method;
  section_pos_ = d.section_pos;
  const auto refs = refs_of(d);
  for (size_t i = 0; i < refs.size(); ++i) refs_[i] = *refs[i];
  std::copy(std::begin(d.card_title), std::end(d.card_title), title_.begin());
  label_id_ = d.label_id, label_line_ = d.label_line;
  body_pos_ = d.card_body_pos;
}

bool ShownCard::load(CardRef card) {
  if (!locate_card(ctx_, card.topic, card.card)) {
    if (ctx_.last_error == 0) name_missing_card(ctx_, card);
    return false;
  }
  if (!read_card_header(ctx_)) return false;
  ctx_.document->current_topic = card.topic;
  ctx_.document->current_card = card.card;
  return true;
}

bool ShownCard::restore() {
  if (!locate_card(ctx_, topic_, card_) || !read_card_header(ctx_)) return false;
  DocumentState& d = *ctx_.document;
  d.current_topic = topic_, d.current_card = card_, d.card_type = type_, d.top_line = top_line_;
  d.line_count = line_count_, d.label_count = label_count_, d.section_count = section_count_;
  d.card_flags = flags_, d.card_record_length = record_length_;
  d.section_size = section_size_, d.section_lines = section_lines_, d.section_method = section_method_;
  d.section_pos = section_pos_;
  const auto refs = refs_of(d);
  for (size_t i = 0; i < refs.size(); ++i) *refs[i] = refs_[i];
  std::copy(title_.begin(), title_.end(), std::begin(d.card_title));
  d.label_id = label_id_, d.label_line = label_line_;
  d.card_body_pos = body_pos_;
  return true;
}

}  // namespace htx
