// Running the action list that a key names: an action link's list, a
// card's entry or exit event, a hot area's EVENT.
#pragma once

#include "engine/document/card_ref.h"

namespace htx {

struct Context;

// The code the run ended with (4 with `jump` filled in, 36 quit, or a
// screen the menu asked for), 0 when nothing was asked or the document has
// no list under that key.
int run_keyed_list(Context& ctx, const CardRef& key, CardRef& jump);

}  // namespace htx
