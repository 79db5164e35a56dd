#include "engine/actions/actions.h"

#include "engine/actions/action_blocks.h"
#include "engine/actions/interpreter.h"
#include "engine/context.h"
#include "engine/shell/timer.h"

namespace htx {

namespace {

ActionResult run_keyed_list(Context& ctx, const CardRef& key) {
  ActionList list;
  ActionResult result;
  if (!find_action_list(ctx, key, list)) return result;
  result.code = ActionCode(run_found_list(ctx, list, result.target));
  // A run that ended inside the list hands back nothing to carry out.
  if (run_ended(ctx)) return ActionResult{};
  return result;
}

}  // namespace

ActionResult run_action_list(Context& ctx, const CardRef& key, char) {
  return run_keyed_list(ctx, key);
}

ActionResult run_card_event(Context& ctx, const CardRef& event, char) {
  ActionResult result = run_keyed_list(ctx, event);
  if (result.code != ActionCode::kJump) return result;
  // Events that jump to cards whose events jump on, with no key read in
  // between, would keep the reader hopping for ever: it stays where it is.
  if (++ctx.actions.event_jumps > kMostEventJumps) {
    ctx.actions.event_jumps = 0;
    beep(ctx);
    return ActionResult{};
  }
  return result;
}

}  // namespace htx
