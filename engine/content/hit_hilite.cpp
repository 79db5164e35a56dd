#include "engine/content/hit_hilite.h"

#include "engine/content/card_text.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"

namespace htx {

namespace {

bool on_current_card(const DocumentState& doc, int topic, int card) {
  return doc.card_type == kTextCard && doc.current_topic == topic && doc.current_card == card;
}

bool in_window(const DocumentState& doc, int line) {
  return line >= doc.top_line && line < doc.top_line + doc.text_rows && line < doc.line_count;
}

}  // namespace

void hilite_hit(Context& ctx, bool on, int topic, int card, int line) {
  const DocumentState& doc = *ctx.document;
  HitHilite& h = ctx.content.hit_hilite;
  if (h.shown && on_current_card(doc, h.topic, h.card) && in_window(doc, h.line))
    draw_card_text(ctx, kDrawOneLine + h.line);
  h.shown = false;
  h.pending = false;
  if (!on || !on_current_card(doc, topic, card) || !in_window(doc, line)) return;
  const int right = text_right_column(doc);
  recolour(ctx, doc.rows_above + line - doc.top_line, doc.text_left, right - doc.text_left + 1,
           colour(ctx, kMarkedText));
  h = {true, false, topic, card, line};
}

void request_hit_hilite(Context& ctx, int topic, int card, int line) {
  HitHilite& h = ctx.content.hit_hilite;
  // The old hilite goes at once; the new one waits for its card.
  hilite_hit(ctx, false, 0, 0, 0);
  h = {false, true, topic, card, line};
}

void show_pending_hilite(Context& ctx) {
  HitHilite& h = ctx.content.hit_hilite;
  if (!h.pending || !ctx.document) return;
  if (!on_current_card(*ctx.document, h.topic, h.card)) return;
  hilite_hit(ctx, true, h.topic, h.card, h.line);
}

}  // namespace htx
