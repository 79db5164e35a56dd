// A child process on a pseudo-terminal with the terminal backend made for
// it, for tests of what the backend sends and how it reads: the test sees
// every byte the child writes to its terminal, types into it, and can act
// as the terminal emulator would (resize itself when asked).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/terminal/terminal_host.h"
#include "platform/pc/machine.h"

namespace htx::test {

struct PtyChildOptions {
  int cols = 80;
  int rows = 25;
  // NAME, VALUE pairs set in the child before the host is made.
  std::vector<std::pair<std::string, std::string>> env;
  TerminalSettings settings;
  // Acting as an emulator that honours a request: once the output holds
  // `resize_when_shown`, the terminal takes the size given.
  std::string resize_when_shown;
  int resize_cols = 0;
  int resize_rows = 0;
  // Acting as an emulator that answers a question: once the output holds
  // `answer_when_shown`, `answer` is typed (once).
  std::string answer_when_shown;
  std::string answer;
  // Typed after `typed`, one piece every `pause_ms`, as a user's separate
  // key presses come in separate reads.
  std::vector<std::string> typed_then;
  int pause_ms = 200;
};

// Runs `body` in the child once it has its host; `typed` is sent as if
// typed on the terminal once the child is ready; what `body` returns comes
// back ("timed out" when the child does not finish within 20 s; it is
// killed). `shown` receives everything written to the terminal.
std::string run_on_terminal(const std::function<std::string(pc::Machine&)>& body,
                            const std::string& typed, std::string* shown = nullptr,
                            const PtyChildOptions& options = {});

}  // namespace htx::test
