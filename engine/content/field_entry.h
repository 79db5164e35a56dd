// Data entry in a card's input field, started from the reading loop when
// the user follows (or clicks) a field link.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

// Edits field `field` of the current card at the selected link. False when
// no field block holds that field: the loop refuses with the beep.
bool enter_field(Context& ctx, uint16_t field);

}  // namespace htx
