#include "engine/actions/actions.h"

namespace htx {

// The interpreter is not built in yet: no list runs.
std::optional<ActionResult> run_action_list(Context&, const CardRef&, char) { return std::nullopt; }
std::optional<ActionResult> run_card_event(Context&, const CardRef&, char) { return std::nullopt; }

}  // namespace htx
