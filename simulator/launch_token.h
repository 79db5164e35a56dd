// The authoring tool's launch token: given as the first of at least two
// words, it says that the tool started the simulator and waits for it.
#pragma once

#include <string_view>

namespace htx {

// True when `arg` is the token (exactly 8 characters).
bool is_launch_token(std::string_view arg);

}  // namespace htx
