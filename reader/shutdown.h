// The reader's single exit path once the screen belongs to it: the screen
// back as DOS had it, every file closed, the exit status from last_error.
#pragma once

namespace htx {

struct Context;

// Puts screen, files and keyboard back and frees the run's state; returns
// the exit status. Safe to run on a half-started run.
int shutdown_steps(Context& ctx);

// shutdown_steps, then the host's last word and the end of the process.
[[noreturn]] void reader_shutdown(Context& ctx);

}  // namespace htx
