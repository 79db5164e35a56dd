// The message catalogue: every text shown is fetched by number, composed from
// recipes, wrapped and shown in a message box.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

struct MessageState {};

}  // namespace htx
