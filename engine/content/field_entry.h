// Data entry in a card's input field, started from the reading loop when
// the user follows (or clicks) a field link.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

// Edits field `field` of the current card. False when this build has no
// field entry: the loop refuses with the beep.
bool enter_field(Context& ctx, uint16_t field);

}  // namespace htx
