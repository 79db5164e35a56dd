// The reader's entry point: every start-up step in order, from the program's
// own path and command line to the first card, then the reading loop, and
// the single way out through shutdown.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace htx {

struct Context;

struct StartupInput {
  std::string program_path;        // the program file, in DOS form
  std::vector<std::string> args;   // the program's own arguments (host options removed)
  // What the document state may hold; tests lower it to run out of memory.
  size_t memory_limit = std::numeric_limits<size_t>::max();
};

// Runs the reader; ends through ctx.shutdown and never returns.
[[noreturn]] void run_reader(Context& ctx, const StartupInput& input);

}  // namespace htx
