// An action list whose screen is still up when the input ends: the screen
// stays as it stands, no answer is recorded, nothing after it in the list is
// run, and the reader ends as it would on any other screen.
#include <gtest/gtest.h>

#include "support/action_script.h"

namespace htx::test {
namespace {

TEST(ActionListAtTheEndOfInput, StopsOnTheScreenItShows) {
  const struct {
    const char* name;
    const char* records;
    const char* shown;  // text on the screen the input ended on
  } cases[] = {
      {"TextBoxWaitingForAKey", "TEXT 8 20 12 60 \"Read me\"\nJUMP 1 4\n", "Read me"},
      {"WaitForAKey", "TEXT 8 20 12 60 timeout=1 \"Waiting\"\nWAITFOR 0\nJUMP 1 4\n", "Run the list"},
      {"PopUpMenu", "MENU 5 20 8 50 choice \"~Go\" G JUMP 1 1\nJUMP 1 4\n", "Go"},
      {"AskDialog", "ASK 6 15 14 65 text 7 18 \"Which way?\" button 12 18 \"~Yes\"\nJUMP 1 4\n", "Which way?"},
      {"QuestionBeforeAProgram", "RUN \"MARK.SH\"\nJUMP 1 4\n", "MARK.SH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptOutcome out = run_script(c.records);
    ASSERT_TRUE(out.built) << out.error;
    EXPECT_FALSE(out.quit);  // the input ended, the reader did not quit
    EXPECT_EQ(out.card, 0);  // JUMP 1 4 was never run
    EXPECT_EQ(out.last_answer, 0);
    EXPECT_EQ(out.failed_flag, 0);
    EXPECT_NE(screen_rows(out.dump).find(c.shown), std::string::npos) << out.dump;
  }
}

// A timed wait is time passing, not a poll: it runs to its end even when no
// input is left, and the list goes on.
TEST(ActionListAtTheEndOfInput, TimedWaitStillRunsToItsEnd) {
  const ScriptOutcome out = run_script("WAITFOR 18\nJUMP 1 4\n");
  ASSERT_TRUE(out.built) << out.error;
  EXPECT_EQ(out.card, 4);
}

}  // namespace
}  // namespace htx::test
