#include "engine/actions/keyed_lists.h"

#include "engine/actions/action_blocks.h"
#include "engine/actions/interpreter.h"

namespace htx {

int run_keyed_list(Context& ctx, const CardRef& key, CardRef& jump) {
  ActionList list;
  if (!find_action_list(ctx, key, list)) return kRunCarryOn;
  return run_found_list(ctx, list, jump);
}

}  // namespace htx
