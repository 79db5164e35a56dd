#include "simulator/project_cards.h"

#include <algorithm>

#include "engine/actions/action_blocks.h"
#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/project/topic_files.h"
#include "engine/shell/timer.h"
#include "simulator/session.h"

namespace htx {
namespace {

uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

bool holds_action_list(const Context& ctx, bool single_block) {
  return single_block && ctx.buffers.work_buffer[0] == kActionListMarker;
}

// The card just located becomes the one the card loader reads (the topic
// file and the record's length are already the document state's).
uint32_t take_card(Context& ctx, uint32_t body_pos) {
  ctx.document->card_body_pos = body_pos;
  return body_pos;
}

}  // namespace

uint32_t locate_project_card(Context& ctx, SimulatorSession& session, int topic, int card) {
  bool single_block = false;
  const uint32_t found = locate_sim_card(ctx, session.project, topic, card, single_block);
  if (found == 0) return 0;
  if (holds_action_list(ctx, single_block)) {
    ctx.last_error = kEventCardLinked;
    return 0;
  }
  return take_card(ctx, found);
}

bool locate_start_card(Context& ctx, SimulatorSession& session, CardRef card) {
  if (!card.valid()) return false;
  bool single_block = false;
  const uint32_t found = locate_sim_card(ctx, session.project, card.topic, card.card, single_block);
  if (found == 0 || holds_action_list(ctx, single_block)) return false;
  take_card(ctx, found);
  DocumentState& doc = *ctx.document;
  doc.current_topic = card.topic;
  doc.current_card = card.card;
  return true;
}

bool find_project_action_list(Context& ctx, SimulatorSession& session, const CardRef& key,
                              ActionList& out) {
  // Asked first through the card's entry alone, so that the topic file of
  // the card on screen stays the one its text is read from.
  const int event = card_is_event(ctx, session.project, key.topic, key.card + 1);
  if (event != 1) {
    if (event == 0) beep(ctx);
    return false;
  }
  bool single_block = false;
  if (locate_sim_card(ctx, session.project, key.topic, key.card, single_block) == 0) return false;
  if (!holds_action_list(ctx, single_block)) {
    beep(ctx);
    return false;
  }
  const uint8_t* record = ctx.buffers.work_buffer.data();
  const size_t read = std::min<size_t>(ctx.document->card_record_length, ctx.buffers.work_buffer.size());
  const size_t length = std::clamp<size_t>(be16(record + 4), std::min(kListHeaderBytes, read), read);
  session.action_copy.assign(record, record + length);
  out.bytes = session.action_copy;
  return true;
}

}  // namespace htx
