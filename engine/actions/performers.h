// The performers of the records that steer the reading and talk to the
// user in text mode. Each takes its record (bounded by its own length);
// those that return bool answer false when the run must end there, as a
// damaged record always does.
#pragma once

#include <cstdint>

#include "engine/actions/action_records.h"
#include "engine/document/card_ref.h"

namespace htx {

struct Context;

// A symbolic jump target (NEXT, HOME, BACK, PREV, MORE, ORIGIN) as a card:
// BACK gives topic -1. False for any other code or a reference that is not
// valid.
bool resolve_jump_symbol(const Context& ctx, uint8_t symbol, CardRef& target);
// JUMP: true with the target when it resolves.
bool resolve_jump(const Context& ctx, const RecordView& record, CardRef& target);

bool perform_run(Context& ctx, const RecordView& record);  // RUN and RUNBAT
bool perform_look_for(Context& ctx, const RecordView& record);
bool perform_refresh(Context& ctx, const RecordView& record);
bool perform_wait_for(Context& ctx, const RecordView& record);
bool perform_text(Context& ctx, const RecordView& record);
bool perform_set(Context& ctx, const RecordView& record);
bool perform_ask(Context& ctx, const RecordView& record);

// MENU: the chosen choice's action code (0 when cancelled or when the
// choice has none, STOP when the record is damaged) and, for JUMP, its card.
struct MenuOutcome {
  uint8_t code = 0;
  CardRef target;
};
MenuOutcome perform_menu(Context& ctx, const RecordView& record);

}  // namespace htx
