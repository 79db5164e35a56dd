// The moves: what each asks for and the rules that refuse or drop it.
#include "engine/loop/navigator.h"

#include <algorithm>

#include "engine/content/card_text.h"
#include "engine/content/link_list.h"
#include "engine/context.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_state.h"
#include "engine/loop/history.h"
#include "engine/shell/timer.h"

namespace htx {

namespace {

// Link target kinds (as the link list resolves them).
constexpr int kToLine = 1;       // a line of this card
constexpr int kToLabel = 2;      // a label of this card
constexpr int kToCard = 3;       // another card, at its top
constexpr int kToCardLine = 4;   // another card, at a line
constexpr int kToCardLabel = 5;  // another card, at a label

}  // namespace

std::optional<CardRef> symbolic_target(const DocumentState& doc, ActionCode code) {
  CardRef ref;
  switch (code) {
    case ActionCode::kNext: ref = doc.next_ref; break;
    case ActionCode::kPrevious: ref = doc.prev_ref; break;
    case ActionCode::kMore: ref = doc.more_ref; break;
    case ActionCode::kOrigin: ref = doc.origin_ref; break;
    case ActionCode::kHome: ref = doc.alt_start_ref.valid() ? doc.alt_start_ref : doc.start_ref; break;
    case ActionCode::kBack: return CardRef{-1, 0};
    default: return std::nullopt;
  }
  if (!ref.valid()) return std::nullopt;
  return ref;
}

Navigator::Navigator(Context& ctx, ActionHandler& actions)
    : ctx_(ctx), doc_(*ctx.document), actions_(actions) {}

void Navigator::go_to(const Target& target) {
  target_ = target;
  go_pending_ = true;
}

void Navigator::go_to_ref(const CardRef& ref) {
  if (!ref.valid()) return beep(ctx_);
  if (starts_at_alt_start(doc_) && ref == doc_.start_ref) return;
  go_to({ref.topic, ref.card, 0, 0, 0});
}

void Navigator::go_home() {
  if (doc_.alt_start_ref.valid()) return go_to_ref(doc_.alt_start_ref);
  if (starts_at_alt_start(doc_)) return;
  go_to_ref(doc_.start_ref);
}

void Navigator::go_next() { go_to_ref(doc_.next_ref); }
void Navigator::go_previous() { go_to_ref(doc_.prev_ref); }
void Navigator::go_origin() { go_to_ref(doc_.origin_ref); }
void Navigator::go_more() { go_to_ref(doc_.more_ref); }

void Navigator::go_back() { start_return(); }

void Navigator::jump(const CardRef& ref) {
  if (ref.topic < 0) return start_return();
  if (ref.topic == 0) return;
  go_to({ref.topic, ref.card, 0, 0, 0});
}

void Navigator::start_return() {
  HistoryStop stop;
  if (!history_pop(ctx_, stop)) return beep(ctx_);
  if (stop.topic == doc_.current_topic && stop.card == doc_.current_card) {
    if (doc_.card_type == kTextCard) {
      LinkList& links = ctx_.content.links;
      doc_.top_line = int16_t(stop.line);
      draw_card_text(ctx_, kDrawWindow);
      links.selected = -1;
      const int count = int(links.nodes.size());
      select_link(ctx_, stop.selection < count ? stop.selection : (count ? 0 : -1));
    }
    return;
  }
  // The start card's entry is used up when the document has no fallback
  // home card or sends Home elsewhere.
  const bool start_card = stop.topic == doc_.start_ref.topic && stop.card == doc_.start_ref.card;
  if (start_card && (starts_at_alt_start(doc_) || doc_.alt_start_ref.valid())) return;
  go_to({stop.topic, stop.card, stop.line, 0, 0});
  returning_ = true;
  saved_selection_ = stop.selection;
}

void Navigator::follow(const LinkDestination& destination) {
  LinkDestination t = destination;
  const bool here = t.ref_valid && t.ref.topic == doc_.current_topic && t.ref.card == doc_.current_card;
  if ((t.kind == kToCardLine || t.kind == kToCardLabel) && here) t.kind -= kToCard;
  if (t.kind == kToLine) return jump_within_card(t.line, 0);
  if (t.kind == kToLabel) return jump_within_card(0, t.label + 1);
  if (t.kind < kToCard || t.kind > kToCardLabel || !t.ref_valid) return;
  go_to({t.ref.topic, t.ref.card, t.kind == kToCardLine ? t.line : 0,
         t.kind == kToCardLabel ? t.label + 1 : 0, 0});
}

void Navigator::jump_within_card(int line, int label) {
  if (!card_text_scrolls(doc_)) return;
  if (label != 0) {
    line = -1;
    for (int i = 0; i < doc_.label_count; ++i)
      if (doc_.label_id[size_t(i)] == label - 1) {
        line = doc_.label_line[size_t(i)];
        break;
      }
    if (line < 0) return;
  }
  if (line >= doc_.line_count) return;
  show_line(line);
}

void Navigator::show_line(int line) {
  history_push(ctx_);
  doc_.top_line = int16_t(line);
  LinkList& links = ctx_.content.links;
  draw_card_text(ctx_, kDrawWindow);
  links.selected = -1;
  select_link(ctx_, links.nodes.empty() ? -1 : 0);
}

void Navigator::go_to_hit(const SearchHit& hit) {
  // The hit's line comes to rest some rows down the screen.
  const int top = std::max(0, hit.line + doc_.rows_above - 12);
  if (hit.topic != doc_.current_topic || hit.card != doc_.current_card)
    return go_to({hit.topic, hit.card, top, 0, 0, true});
  if (hit.line >= doc_.top_line && hit.line < doc_.top_line + doc_.text_rows) return;
  if (hit.line >= doc_.line_count) return beep(ctx_);
  show_line(top);
}

}  // namespace htx
