// The single way out of a run once it has begun, however it ended (the user
// quit, a fatal error, the input ended, or a start that never took the
// screen): the screen back as DOS had it, every file closed, the host's
// last word, and the exit status from last_error.
#pragma once

#include <string_view>

namespace htx {

struct Context;

// Where programs end differently.
struct EndRules {
  // The screen is left as the program last showed it (not cleared, the
  // cursor not moved, blinking not turned back on), for a program that
  // started this one and looks at it afterwards.
  bool keep_screen = false;
  // Written to the console after a fatal error that was already reported
  // (empty: nothing).
  std::string_view after_fatal;
};

// Puts screen, files and keyboard back and frees the run's state (safe on a
// half-started run), lets the host finish, and returns the exit status: 1
// after a fatal error (last_error -1), else last_error. Called once, by the
// program's start-up; the process then ends with the status.
int end_run(Context& ctx, const EndRules& rules = {});

}  // namespace htx
