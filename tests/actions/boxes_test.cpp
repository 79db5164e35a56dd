// The performers that talk to the user in text mode: the TEXT box, the
// pop-up MENU and the author's ASK dialog: how they look, which keys and
// clicks they take, and what they leave in the last answer and the failed
// flag.
#include <gtest/gtest.h>

#include "engine/ui/messages.h"
#include "reader/reader_services.h"
#include "support/action_script.h"
#include "support/golden.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

// A box on rows 5 to 11, columns 20 to 50; choices on rows 6 to 10.
const char* kMenu =
    "MENU 5 20 11 50 choice \"~First\" F JUMP 1 1 choice \"~Second\" S JUMP 1 2 "
    "choice \"~Third\" T JUMP 1 3 choice \"~Nothing\" N NONE choice \"~Okay\" O OKAY\n"
    "JUMP 1 4\n";

TEST(ActionMenu, KeysAndClicksChooseOrCancel) {
  const struct {
    const char* name;
    const char* keys;
    int card;
    uint16_t answer, failed;
  } cases[] = {
      {"EnterTakesTheFirst", "Enter", 1, 1, 0},
      {"DownMovesOn", "Down Enter", 2, 2, 0},
      {"UpFromTheFirstWrapsToTheLast", "Up Enter", 4, 5, 0},
      {"DownFromTheLastWrapsToTheFirst", "End Down Enter", 1, 1, 0},
      {"EndThenHome", "End Home Enter", 1, 1, 0},
      {"GreyAndKeypadKeysMoveToo", "Grey-Down Kp-2 Enter", 3, 3, 0},
      {"KeypadEnterTakes", "Down KpEnter", 2, 2, 0},
      {"LetterTakesItsChoiceInEitherCase", "\"t\"", 3, 3, 0},
      {"OtherLettersAreIgnored", "\"z\" \"s\"", 2, 2, 0},
      {"EscCancels", "Esc", 4, 0, 1},
      {"ChoiceWithoutAnActionIsACancel", "\"n\"", 4, 0, 1},
      {"OkayChoiceGoesOn", "\"o\"", 4, 5, 0},
      {"ClickOnAChoiceTakesIt", "click:30,7", 2, 2, 0},
      {"ClickOnTheFrameIsIgnored", "click:20,7 click:50,7 Enter", 1, 1, 0},
      {"ClickOutsideTheChoicesIsIgnored", "click:30,11 click:30,5 click:60,7 Esc", 4, 0, 1},
      {"RightClickCancels", "rclick:30,7", 4, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptSetup setup;
    setup.prepare = [](Context& ctx) { ctx.actions.failed_flag = 9; };
    const ScriptOutcome out = run_script(kMenu, std::string(c.keys) + " wait:1", setup);
    ASSERT_TRUE(out.built) << out.error;
    EXPECT_EQ(out.card, c.card);
    EXPECT_EQ(out.last_answer, c.answer);
    EXPECT_EQ(out.failed_flag, c.failed);
  }
}

TEST(ActionMenu, ActionCodesOfTheChoices) {
  const struct {
    const char* action;
    int card;
    bool quit;
    int beeps;
    const char* after = "";  // keys for a screen the choice opens
  } cases[] = {
      {"JUMP 1 3", 3, false, 0},
      {"JUMP 0 0", 4, false, 0},  // an invalid card: the list goes on
      {"NEXT", 2, false, 0},
      {"PREV", 4, false, 0},  // no previous card: the list goes on
      {"HOME", 0, false, 0},
      {"BACK", 0, false, 1},  // nowhere to go back to
      {"QUIT", 0, true, 0},
      {"STOP", 0, false, 0},
      {"HELP", 4, false, 0},
      {"PRINT", 4, false, 0, " Esc"},  // the print dialog, cancelled: the list goes on
      {"COLOR", 0, false, 0},  // the colour setup opens: the script ends there
      {"SEARCH", 0, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    ScriptSetup setup;
    setup.start_card = "  next 1 2\n";
    // Only a word index file makes search available: this document has none.
    setup.prepare = [](Context& ctx) { install_program_services(ctx, reader_services(WordIndexMode::kFile)); };
    const std::string records =
        std::string("MENU 5 20 8 50 choice \"~Go\" G ") + c.action + "\nJUMP 1 4\n";
    const ScriptOutcome out = run_script(records, std::string("Enter wait:1") + c.after, setup);
    ASSERT_TRUE(out.built) << out.error;
    EXPECT_EQ(out.card, c.card);
    EXPECT_EQ(out.quit, c.quit);
    EXPECT_EQ(out.beeps, c.beeps);
  }
}

// A menu that would not fit the screen is not shown: as a cancel.
TEST(ActionMenu, MenuOffTheScreenIsACancel) {
  const char* menus[] = {
      "MENU 20 20 26 50 choice \"~Go\" G JUMP 1 1\nJUMP 1 4\n",
      "MENU 5 20 6 50 choice \"~Go\" G JUMP 1 1 choice \"~Or\" O JUMP 1 2\nJUMP 1 4\n",
      "MENU 5 60 9 90 choice \"~Go\" G JUMP 1 1\nJUMP 1 4\n",
  };
  for (const char* menu : menus) {
    SCOPED_TRACE(menu);
    const ScriptOutcome out = run_script(menu, "Enter wait:1");
    ASSERT_TRUE(out.built) << out.error;
    EXPECT_EQ(out.card, 4);
    EXPECT_EQ(out.failed_flag, 1);
  }
}

TEST(ActionMenu, ScreenMatchesGolden) {
  TempDir temp;
  const ScriptOutcome out = run_script(kMenu, "Down dump:" + temp.file("menu.dump") + " Esc");
  ASSERT_TRUE(out.built) << out.error;
  expect_screen_matches_golden(temp.read("menu.dump"), "actions", "ActionMenu_SecondChoiceHighlighted");
  // The screen under the menu comes back.
  EXPECT_EQ(screen_rows(out.dump).find("Second"), std::string::npos);
}

// Two texts and three buttons: messages 2000 and 2001 are the texts, 2002
// to 2004 the buttons; the third button answers 3.
const char* kAsk =
    "ASK 6 15 14 65 separator 10 text 7 18 \"Which way?\" text 8 18 \"Choose one.\" "
    "button 12 18 \"~North\" button 12 32 \"~South\" button 12 46 \"~West\"\n"
    "IF ANSWER 3 GOTO 3\nIF ANSWER 0 GOTO 4\nJUMP 1 1\n:3\nJUMP 1 3\n:4\nJUMP 1 4\n";

TEST(ActionAsk, ButtonsAnswerByTheirNumber) {
  const struct {
    const char* name;
    const char* keys;
    uint16_t answer;
    int card;
  } cases[] = {
      {"EnterOnTheFirst", "Enter", 1, 1},
      {"HotLetterOfTheThird", "\"w\"", 3, 3},
      {"TabThenEnter", "Tab Tab Enter", 3, 3},
      {"ClickOnTheThird", "click:48,12", 3, 3},
      {"EscCancels", "Esc", 0, 4},
      {"RightClickCancels", "rclick:30,9", 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> texts;
    ScriptSetup setup;
    setup.inspect = [&texts](Context& ctx) {
      for (int n = 2000; n <= 2005; ++n) texts.emplace_back(msg_text(ctx, n));
    };
    const ScriptOutcome out = run_script(kAsk, std::string(c.keys) + " wait:1", setup);
    ASSERT_TRUE(out.built) << out.error;
    EXPECT_EQ(out.last_answer, c.answer);
    EXPECT_EQ(out.card, c.card);
    EXPECT_EQ(texts, (std::vector<std::string>{"Which way?", "Choose one.", "~North", "~South", "~West", ""}));
  }
}

TEST(ActionAsk, ScreenMatchesGolden) {
  TempDir temp;
  const ScriptOutcome out = run_script(kAsk, "Tab dump:" + temp.file("ask.dump") + " Esc");
  ASSERT_TRUE(out.built) << out.error;
  expect_screen_matches_golden(temp.read("ask.dump"), "actions", "ActionAsk_SecondButtonFocused");
}

// A second dialog's texts replace the first one's.
TEST(ActionAsk, EachDialogRegistersItsOwnTexts) {
  std::vector<std::string> texts;
  ScriptSetup setup;
  setup.inspect = [&texts](Context& ctx) {
    for (int n = 2000; n <= 2002; ++n) texts.emplace_back(msg_text(ctx, n));
  };
  const ScriptOutcome out = run_script(
      "ASK 6 15 14 65 text 7 18 \"One\" text 8 18 \"Two\" button 12 18 \"~Yes\"\n"
      "ASK 6 15 14 65 text 7 18 \"Three\" button 12 18 \"~No\"\n",
      "Enter Enter wait:1", setup);
  ASSERT_TRUE(out.built) << out.error;
  EXPECT_EQ(texts, (std::vector<std::string>{"Three", "~No", ""}));
}

// A dialog whose box does not fit the screen is not shown: no answer, and
// the list goes on.
TEST(ActionAsk, DialogOffTheScreenAnswersNothing) {
  ScriptSetup setup;
  setup.prepare = [](Context& ctx) { ctx.actions.last_answer = 4; };
  const ScriptOutcome out =
      run_script("ASK 20 10 30 70 text 21 12 \"Q\" button 22 12 \"~Yes\"\nJUMP 1 2\n", "Enter wait:1", setup);
  ASSERT_TRUE(out.built) << out.error;
  EXPECT_EQ(out.last_answer, 0);
  EXPECT_EQ(out.card, 2);
}

TEST(ActionText, TimeOutInTenthsOfTicks) {
  // 10 seconds are 182 ticks; a key ends the wait at once.
  const ScriptOutcome plain = run_script("JUMP 1 1\n");
  const ScriptOutcome timed = run_script("TEXT 8 20 12 60 timeout=10 \"Ten seconds\"\nJUMP 1 1\n");
  const ScriptOutcome cut = run_script("TEXT 8 20 12 60 timeout=10 \"Ten seconds\"\nJUMP 1 1\n", "Space");
  ASSERT_TRUE(plain.built && timed.built && cut.built);
  EXPECT_EQ(timed.ticks - plain.ticks, 182u);
  EXPECT_LT(cut.ticks - plain.ticks, 5u);
  EXPECT_EQ(timed.card, 1);
  EXPECT_EQ(cut.card, 1);
}

TEST(ActionText, ScreenMatchesGolden) {
  TempDir temp;
  const ScriptOutcome out = run_script(
      "TEXT 6 10 13 70 scheme=2 frame=0 okay column=14 \"A box of the author's.\" \"Its second line.\"\n",
      "dump:" + temp.file("text.dump") + " Enter");
  ASSERT_TRUE(out.built) << out.error;
  expect_screen_matches_golden(temp.read("text.dump"), "actions", "ActionText_FramedWithOkay");
}

// The Okay button stands at column 61 whatever the box: a narrow box puts
// back what the button covered too.
TEST(ActionText, NarrowBoxWithOkayLeavesNothingBehind) {
  const ScriptOutcome plain = run_script("JUMP 1 1\n");
  TempDir temp;
  const ScriptOutcome out = run_script("TEXT 8 14 15 60 okay \"Narrow\"\nJUMP 1 1\n", "dump:" + temp.file("open.dump") + " Enter");
  ASSERT_TRUE(out.built) << out.error;
  EXPECT_NE(screen_rows(temp.read("open.dump")).find("< Okay >"), std::string::npos);
  EXPECT_EQ(screen_rows(out.dump), screen_rows(plain.dump));
}

// A box the screen cannot hold is not shown; the list goes on.
TEST(ActionText, BoxLargerThanTheScreenIsNotShown) {
  const ScriptOutcome out = run_script("TEXT 0 0 30 90 \"Too big\"\nJUMP 1 2\n");
  ASSERT_TRUE(out.built) << out.error;
  EXPECT_EQ(out.card, 2);
  EXPECT_EQ(out.failed_flag, 1);
}

}  // namespace
}  // namespace htx::test
