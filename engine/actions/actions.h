// What the reading loop asks of the action interpreter: run an action list
// (an action link's, a hot area's EVENT) or a card's entry or exit event,
// and hand back what it ended with. The loop carries the result out through
// its navigator (a jump) or as one of its commands.
#pragma once

#include "engine/document/card_ref.h"
#include "engine/loop/commands.h"

namespace htx {

struct Context;

// The action list with key `key`, run with `event_argument` ('A' for an
// action link). A list that is not there runs nothing and gives kNone.
ActionResult run_action_list(Context& ctx, const CardRef& key, char event_argument);
ActionResult run_card_event(Context& ctx, const CardRef& event, char event_argument);

}  // namespace htx
