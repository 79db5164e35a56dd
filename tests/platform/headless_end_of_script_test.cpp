#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "engine/ui/input.h"
#include "support/headless_run.h"

namespace htx::test {
namespace {

// Once the script is used up, the very next poll of the program ends the run,
// whether it asks the keyboard or the mouse; nothing it reads after the last
// token is a reading of its own.
struct EndCase {
  const char* name;
  const char* script;
  char poll;          // 'k' key_poll, 'm' mouse_read
  const char* seen;   // what the program read, poll by poll, before the end
  uint32_t ticks;     // the clock when the run ended
};

const EndCase kEnds[] = {
    {"EmptyScriptKeyPoll", "", 'k', "", 1},
    {"EmptyScriptMousePoll", "", 'm', "", 1},
    {"LastKeyThenKeyPoll", "Esc", 'k', "011B ", 2},
    {"LastMoveThenMousePoll", "mouse:3,4", 'm', "3,4,0 ", 2},
    {"LastClickThenMousePolls", "click:5,6", 'm', "5,6,1 5,6,0 ", 3},
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndOfScript : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfScript, NextPollEndsTheRun) {
  const EndCase& c = GetParam();
  HeadlessRun run(c.script);
  std::string seen;
  const bool ended = run.run([&](Context& ctx) {
    ctx.input.mouse_state = 1;
    ctx.last_error = 3;
    char buf[32];
    for (;;) {
      if (c.poll == 'k') {
        std::snprintf(buf, sizeof buf, "%04X ", key_poll(ctx));
      } else {
        const MouseButtons b = mouse_read(ctx);
        std::snprintf(buf, sizeof buf, "%d,%d,%d ", b.x, b.y, b.buttons);
      }
      if (run_ended(ctx)) break;
      seen += buf;
    }
  });
  EXPECT_TRUE(ended);
  EXPECT_EQ(run.end(), 3);
  EXPECT_EQ(seen, c.seen);
  EXPECT_EQ(run.machine.ticks, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Scripts, EndOfScript, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace htx::test
