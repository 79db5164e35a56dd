// The Yes/No/Cancel question box, a dialog of fixed layout.
#pragma once

#include <string_view>

namespace htx {

struct Context;

constexpr int kAnswerYes = 1;
constexpr int kAnswerNo = -1;
constexpr int kAnswerCancel = 0;

// Shows composed message `message` with `arg` and asks: 1 Yes, -1 No,
// 0 Cancel (the Cancel button, Esc or the right mouse button), or kRunEnded
// when the input ended while it was open. The Help button shows help screen
// `help_screen`; with 0 it is unavailable.
int msg_ask(Context& ctx, int message, std::string_view arg, int help_screen);

}  // namespace htx
