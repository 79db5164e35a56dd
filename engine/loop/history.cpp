#include "engine/loop/history.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_state.h"

namespace htx {

void history_push(Context& ctx) {
  DocumentState& doc = *ctx.document;
  int top = doc.history_top + 1;
  if (top >= kHistoryEntries) {
    top = kHistoryEntries - 1;
    std::move(doc.history.begin() + 1, doc.history.end(), doc.history.begin());
  }
  doc.history_top = int16_t(top);
  HistoryEntry& entry = doc.history[size_t(top)];
  entry.topic = doc.current_topic;
  entry.card = doc.current_card;
  entry.top_line = doc.top_line;
  entry.selection = 0;
  if (doc.card_type == kTextCard) {
    entry.selection = int16_t(std::max(0, ctx.content.links.selected));
  } else if (doc.card_type == kPictureCard) {
    entry.selection = int16_t(std::max(0, ctx.content.hotspots.current));
  }
}

bool history_pop(Context& ctx, HistoryStop& stop) {
  DocumentState& doc = *ctx.document;
  if (doc.history_top >= 0) {
    const HistoryEntry& entry = doc.history[size_t(doc.history_top)];
    stop = {entry.topic, entry.card, entry.top_line, entry.selection};
    --doc.history_top;
    return true;
  }
  // Nowhere left: the home card. The alternate start card counts as present
  // exactly when it names a valid card, as the Home key judges it.
  CardRef home;
  if (doc.alt_start_ref.valid()) {
    home = doc.alt_start_ref;
  } else if (starts_at_alt_start(doc)) {
    return false;
  } else {
    home = doc.start_ref;
  }
  if (!home.valid()) return false;
  if (home.topic == doc.current_topic && home.card == doc.current_card) return false;
  stop = {home.topic, home.card, 0, 0};
  return true;
}

}  // namespace htx
