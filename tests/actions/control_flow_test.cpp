// The control records of an action list as the reader runs them: IF with
// each condition and branch, labels and GOTO, STOP, QUIT, JUMP, hotspot
// bodies passed over, records this reader does not perform, and damaged
// lists that must stop without reading past their block.
#include <gtest/gtest.h>

#include "support/action_script.h"

namespace htx::test {
namespace {

// The list branches to label 1 (card 2) when the test holds, else it goes
// on to card 1.
std::string branch_on(const std::string& test) { return test + "\nJUMP 1 1\n:1\nJUMP 1 2\n"; }

struct IfCase {
  const char* name;
  std::string records;
  uint16_t failed_before, answer_before;
  int card;
  uint16_t failed_after;
};

TEST(ActionControl, IfConditionsAndBranches) {
  const IfCase cases[] = {
      {"FailedWhenSetBranchesAndClears", branch_on("IF FAILED GOTO 1"), 1, 0, 2, 0},
      {"FailedWhenClearGoesOn", branch_on("IF FAILED GOTO 1"), 0, 0, 1, 0},
      {"OkayWhenClearBranches", branch_on("IF OKAY GOTO 1"), 0, 0, 2, 0},
      {"OkayWhenSetClearsAndGoesOn", branch_on("IF OKAY GOTO 1"), 1, 0, 1, 0},
      {"AnswerEqualBranches", branch_on("IF ANSWER 3 GOTO 1"), 0, 3, 2, 0},
      {"AnswerOtherGoesOn", branch_on("IF ANSWER 3 GOTO 1"), 0, 2, 1, 0},
      {"ColourDisplayBranches", branch_on("IF COLOR GOTO 1"), 0, 0, 2, 0},
      {"MonoOnAColourScreenGoesOn", branch_on("IF MONO GOTO 1"), 0, 0, 1, 0},
      {"UnknownConditionIsFalse", branch_on("IF 99 GOTO 1"), 1, 0, 1, 1},
      {"StopBranchEndsTheList", "IF FAILED STOP\nJUMP 1 1\n", 1, 0, 0, 0},
      {"OtherBranchByteDoesNothing", "IF FAILED branch=7\nJUMP 1 1\n", 1, 0, 1, 0},
      // The first test clears the flag, so the second one right after it
      // no longer holds.
      {"SecondFailedTestAfterABranchIsFalse",
       "IF FAILED GOTO 1\n:1\nIF FAILED GOTO 2\nJUMP 1 1\n:2\nJUMP 1 2\n", 1, 0, 1, 0},
  };
  for (const IfCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptSetup setup;
    setup.prepare = [&c](Context& ctx) {
      ctx.actions.failed_flag = c.failed_before;
      ctx.actions.last_answer = c.answer_before;
    };
    const ScriptOutcome out = run_script(c.records, "", setup);
    ASSERT_TRUE(out.built) << out.error;
    EXPECT_EQ(out.card, c.card);
    EXPECT_EQ(out.failed_flag, c.failed_after);
  }
}

struct FlowCase {
  const char* name;
  std::string records;
  int card;           // where the reader stands afterwards (topic 1)
  bool quit = false;  // the list ended the reader
  const char* keys = "";
};

TEST(ActionControl, ListsRunToTheirEndOrStop) {
  const FlowCase cases[] = {
      {"JumpGoesToItsCard", "JUMP 1 3\n", 3},
      {"FirstJumpWins", "JUMP 1 3\nJUMP 1 4\n", 3},
      {"GotoSkipsToItsLabel", "GOTO 4\nJUMP 1 1\n:4\nJUMP 1 2\n", 2},
      {"GotoBackwardsReachesAnEarlierLabel", "GOTO 2\n:1\nJUMP 1 3\n:2\nGOTO 1\n", 3},
      {"GotoToAMissingLabelGoesOn", "GOTO 9\nJUMP 1 1\n", 1},
      {"LabelSearchStopsAtAnEndRecord", "GOTO 5\nJUMP 1 1\nRECORD 0\n:5\nJUMP 1 2\n", 1},
      {"TopLevelStopEndsTheList", "STOP\nJUMP 1 1\n", 0},
      {"QuitEndsTheReader", "QUIT\nJUMP 1 1\n", 0, true},
      {"UnknownRecordsArePassedOver", "RECORD 9 010203\nRECORD 200\nJUMP 1 4\n", 4},
      // Each opens the print dialog; cancelled, the list goes on.
      {"PrintsThenGoesOn", "PRINT\nPRINT 1 2\nJUMP 1 4\n", 4, false, "Esc Esc"},
      {"PlayPlaysNothing", "PLAY \"T120 C D E\"\nPLAY STOP\nJUMP 1 4\n", 4},
      {"InvalidJumpTargetDoesNothing", "JUMP 0 0\nJUMP 10000 1\nJUMP 1 2\n", 2},
      {"NextWithoutANextCardDoesNothing", "JUMP NEXT\nJUMP 1 2\n", 2},
      // A loop that never waits for the user is broken off.
      {"EndlessGotoLoopStops", ":1\nGOTO 1\nJUMP 1 1\n", 0},
      {"HotspotBodyIsPassedOverUpToItsStop", "HOTSPOT shapes=0\nJUMP 1 3\nSTOP\nJUMP 1 1\n", 1},
      {"HotspotWithACardHasNoBody", "HOTSPOT target 1 3\nJUMP 1 1\n", 1},
      // Everything up to the body's STOP is passed over, a HOTSPOT too.
      {"HotspotInsideABodyIsPassedOver", "HOTSPOT shapes=0\nHOTSPOT shapes=0\nSTOP\nJUMP 1 1\n", 1},
      {"ModeTheDisplayCannotShowEndsTheList", "SET MODE=30\nJUMP 1 1\n", 0},
      {"ModeAlreadyOnTheScreenGoesOn", "SET MODE=3\nJUMP 1 1\n", 1},
      {"MissingPictureEndsTheList", "GRAPHIC \"NONE.PCX\" 0 0\nJUMP 1 1\n", 0},
      {"MissingAnsiScreenEndsTheList", "ANSI \"NONE.ANS\"\nJUMP 1 1\n", 0},
      {"AnimationFailsAndTheListGoesOn", "FLIC \"NONE.FLI\"\nIF FAILED GOTO 1\nJUMP 1 1\n:1\nJUMP 1 2\n", 2},
      {"ModeTestFailsAndTheListGoesOn", "TRYMODE 30\nIF FAILED GOTO 1\nJUMP 1 1\n:1\nJUMP 1 2\n", 2},
      {"ModeTestOfAModeTheDisplayHas", "TRYMODE 18\nIF FAILED GOTO 1\nJUMP 1 1\n:1\nJUMP 1 2\n", 1},
      {"RefreshOnATextCardGoesOn", "REFRESH\nREFRESH ALL\nJUMP 1 4\n", 4},
      {"WaitGoesOn", "WAITFOR 3\nJUMP 1 4\n", 4},
      {"GraphicsBoxesNeedAGraphicsScreen", "GBOX 0 0 10 10\nGTEXT 1 1 \"x\"\nJUMP 1 4\n", 4},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptOutcome out = run_script(c.records, c.keys);
    ASSERT_TRUE(out.built) << out.error;
    EXPECT_EQ(out.card, c.card);
    EXPECT_EQ(out.quit, c.quit);
  }
}

// A loop whose only work is programs the user refused never moves on: it
// is broken off as any loop that neither waits nor reads a key.
TEST(ActionControl, LoopOfRefusedProgramsStops) {
  ScriptSetup setup;
  setup.prepare = [](Context& ctx) { ctx.actions.programs = ProgramPolicy::no; };
  const ScriptOutcome out = run_script(":1\nRUN \"PROG.EXE\"\nGOTO 1\nJUMP 1 1\n", "", setup);
  ASSERT_TRUE(out.built) << out.error;
  EXPECT_EQ(out.card, 0);
  EXPECT_EQ(out.failed_flag, 1);
}

TEST(ActionControl, WaitCountsTicksOrWaitsForAKey) {
  const ScriptOutcome plain = run_script("JUMP 1 1\n");
  const ScriptOutcome ticks = run_script("WAITFOR 36\nJUMP 1 1\n");
  const ScriptOutcome key = run_script("WAITFOR 0\nJUMP 1 1\n", "wait:50 Space");
  ASSERT_TRUE(plain.built && ticks.built && key.built);
  EXPECT_EQ(ticks.ticks - plain.ticks, 36u);
  EXPECT_GE(key.ticks - plain.ticks, 50u);
  EXPECT_EQ(key.card, 1);
}

TEST(ActionControl, SettingsAreKept) {
  uint16_t delay = 0, blink = 0, fade_in = 0, fade_out = 0;
  ScriptSetup setup;
  setup.inspect = [&](Context& ctx) {
    delay = ctx.actions.delay_setting;
    blink = ctx.actions.blink_setting;
    fade_in = ctx.actions.fadein_setting;
    fade_out = ctx.actions.fadeout_setting;
  };
  const ScriptOutcome out = run_script("SET DELAY=5 BLINK=1 FADEIN=7 FADEOUT=9 DRAW=1 99=4\nJUMP 1 1\n", "", setup);
  ASSERT_TRUE(out.built) << out.error;
  EXPECT_EQ(out.card, 1);
  EXPECT_EQ(delay, 5);
  EXPECT_EQ(blink, 1);
  EXPECT_EQ(fade_in, 7);
  EXPECT_EQ(fade_out, 9);
}

TEST(ActionControl, SymbolicJumpsReadTheCardsReferences) {
  const struct {
    const char* records;
    int card;
  } cases[] = {
      {"JUMP NEXT", 3}, {"JUMP PREV", 4}, {"JUMP ORIGIN", 2}, {"JUMP MORE", 1}, {"JUMP HOME", 0},
  };
  ScriptSetup setup;
  setup.start_card = "  next 1 3\n  prev 1 4\n  origin 1 2\n  more 1 1\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records);
    const ScriptOutcome out = run_script(c.records, "", setup);
    ASSERT_TRUE(out.built) << out.error;
    EXPECT_EQ(out.card, c.card);
  }
}

// A list whose has-actions byte is 0 runs nothing, even with records.
TEST(ActionControl, EmptyListRunsNothing) {
  ScriptSetup setup;
  setup.empty_list = true;
  const ScriptOutcome empty = run_script("JUMP 1 3\n", "", setup);
  ASSERT_TRUE(empty.built) << empty.error;
  EXPECT_EQ(empty.card, 0);
  EXPECT_EQ(run_script("JUMP 1 3\n").card, 3);  // the same records in a list that has actions
}

TEST(ActionControl, DamagedListsStop) {
  const FlowCase cases[] = {
      // A record whose length runs past the block: nothing of it is read.
      {"LengthPastTheBlock", "JUMP 1 1\nBYTES 04 7F FF 01\n", 1},
      {"LengthPastTheBlockFirst", "BYTES 04 7F FF 01 00 01 02\n", 0},
      // A length below the header would never move on.
      {"LengthBelowTheHeader", "BYTES 14 00 01\nJUMP 1 1\n", 0},
      {"LengthZero", "BYTES 04 00 00\nJUMP 1 1\n", 0},
      // Records too short for their own fields end the list.
      {"TruncatedIf", "RECORD 31 20\nJUMP 1 1\n", 0},
      {"TruncatedText", "RECORD 29 05 00 00\nJUMP 1 1\n", 0},
      {"TruncatedMenu", "RECORD 68 03 05 05\nJUMP 1 1\n", 0},
      {"TruncatedAsk", "RECORD 39 01 01 00 10 05\nJUMP 1 1\n", 0},
      {"AskWithSevenButtons", "RECORD 39 00 07 00 00\nJUMP 1 1\n", 0},
      {"TruncatedJump", "RECORD 4 01 00\nJUMP 1 1\n", 1},
      {"TruncatedGoto", "RECORD 33\nJUMP 1 1\n", 0},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptOutcome out = run_script(c.records);
    ASSERT_TRUE(out.built) << out.error;
    EXPECT_EQ(out.card, c.card);
  }
}

}  // namespace
}  // namespace htx::test
