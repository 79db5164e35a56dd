// Console output before the reader owns the screen.
#pragma once

#include <string_view>

#include "engine/context.h"

namespace htx {

inline void console_write(Context& ctx, std::string_view text) {
  pc::console_write(ctx.machine, text);
}

}  // namespace htx
