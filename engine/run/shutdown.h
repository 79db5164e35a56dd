// The single way out of a run once it has begun, however it ended (the user
// quit, a fatal error, the input ended, or a start that never took the
// screen): the screen back as DOS had it, every file closed, the host's
// last word, and the exit status from last_error.
#pragma once

namespace htx {

struct Context;

// Puts screen, files and keyboard back and frees the run's state (safe on a
// half-started run), lets the host finish, and returns the exit status: 1
// after a fatal error (last_error -1), else last_error. Called once, by the
// program's start-up; the process then ends with the status.
int end_run(Context& ctx);

}  // namespace htx
