// What a key does while text is being marked: the document's hot areas
// first (PRINT, MENU, HELP and QUIT among their commands), then the keys of
// the reading loop that still mean something here, and Ctrl-C to copy.
#pragma once

#include <cstdint>

#include "engine/loop/commands.h"

namespace htx {

struct Context;

struct MarkingAction {
  enum Kind : uint8_t { kNone, kPrint, kCopy, kMenu, kHelp, kLeave };
  Kind kind = kNone;
  Command command = Command::kNone;  // kLeave: what the mode returns
};

MarkingAction marking_key_action(Context& ctx, uint16_t key);

}  // namespace htx
