#include "engine/ui/question_box.h"

#include "engine/ui/dialog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/golden.h"
#include "ui/ui_rig.h"

namespace htx {
namespace {

using test::UiRig;
namespace key = test::key;

constexpr int kOverwriteQuestion = 16;
constexpr int kArgument = 0;  // the argument alone

struct Input {
  enum Kind { press, left_click, right_click } kind;
  uint16_t key = 0;
  int col = 0, row = 0;
};

Input press(uint16_t k) { return {Input::press, k}; }
Input click(int col, int row) { return {Input::left_click, 0, col, row}; }
Input right(int col, int row) { return {Input::right_click, 0, col, row}; }

struct AskCase {
  const char* name;
  int help_screen;
  std::vector<Input> input;
  int expected;
  uint32_t beeps = 0;
};

void PrintTo(const AskCase& c, std::ostream* os) { *os << c.name; }

class Ask : public testing::TestWithParam<AskCase> {};

TEST_P(Ask, AnswersYesNoOrCancel) {
  const AskCase& c = GetParam();
  UiRig rig;
  rig.pattern();
  const auto before = rig.machine.video_ram;
  for (const Input& in : c.input) {
    if (in.kind == Input::press) rig.press({in.key});
    else if (in.kind == Input::left_click) rig.click(in.col, in.row);
    else rig.right_click(in.col, in.row);
  }
  int answer = 99;
  EXPECT_NO_THROW(answer = msg_ask(rig.ctx, kOverwriteQuestion, {}, c.help_screen));
  EXPECT_EQ(answer, c.expected);
  EXPECT_EQ(rig.machine.speaker.beeps, c.beeps);
  EXPECT_EQ(rig.machine.video_ram, before);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, Ask,
    testing::Values(
        AskCase{"EnterOnTheFirstFocusIsYes", 0, {press(key::kEnter)}, kAnswerYes},
        AskCase{"LetterY", 0, {press(test::typed('y'))}, kAnswerYes},
        AskCase{"LetterN", 0, {press(test::typed('n'))}, kAnswerNo},
        AskCase{"LetterC", 0, {press(test::typed('C'))}, kAnswerCancel},
        AskCase{"TabToNo", 0, {press(key::kTab), press(key::kEnter)}, kAnswerNo},
        AskCase{"Esc", 0, {press(key::kEsc)}, kAnswerCancel},
        AskCase{"ClickYes", 0, {click(33, 13)}, kAnswerYes},
        AskCase{"ClickNo", 0, {click(42, 13)}, kAnswerNo},
        AskCase{"ClickCancel", 0, {click(59, 13)}, kAnswerCancel},
        AskCase{"RightClick", 0, {right(2, 2)}, kAnswerCancel},
        AskCase{"TabNeverLandsOnUnavailableHelp", 0, {press(key::kTab), press(key::kTab), press(key::kTab), press(key::kEnter)}, kAnswerYes},
        AskCase{"ClickOnUnavailableHelpBeeps", 0, {click(20, 13), press(key::kEsc)}, kAnswerCancel, 1},
        AskCase{"LetterHOfUnavailableHelpIgnored", 0, {press(test::typed('h')), press(key::kEnter)}, kAnswerYes},
        AskCase{"HelpButtonShowsHelpThenAsksOn", 3, {press(key::kShiftTab), press(key::kEnter), press(key::kEsc), press(test::typed('n'))}, kAnswerNo},
        AskCase{"LetterHShowsHelpThenAsksOn", 3, {press(test::typed('h')), press(key::kEsc), press(test::typed('n'))}, kAnswerNo},
        AskCase{"SpaceOnHelpIgnored", 3, {press(key::kShiftTab), press(key::kSpace), press(key::kTab), press(key::kEnter)}, kAnswerYes},
        AskCase{"ClickOnHelpShowsHelp", 3, {click(20, 13), press(key::kEsc), press(key::kEnter)}, kAnswerYes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AskUnavailableHelp, LetterHDoesNotHandF1ToTheDocument) {
  UiRig rig;
  rig.document_flags(0, 0x000C);
  rig.press({test::typed('h'), key::kEnter});
  EXPECT_EQ(msg_ask(rig.ctx, kOverwriteQuestion, {}, 0), kAnswerYes);
  EXPECT_FALSE(rig.ctx.dialog.document_f1_request);
}

TEST(AskHelp, F1HandedToTheDocumentCancels) {
  UiRig rig;
  rig.document_flags(0, 0x000C);
  rig.press({key::kF1});
  EXPECT_EQ(msg_ask(rig.ctx, kOverwriteQuestion, {}, 3), kAnswerCancel);
  EXPECT_TRUE(rig.ctx.dialog.document_f1_request);
}

TEST(AskScreen, OneLineQuestion) {
  UiRig rig;
  rig.snapshot();
  rig.press({key::kEsc});
  msg_ask(rig.ctx, kOverwriteQuestion, {}, 0);
  test::expect_screen_matches_golden(rig.snap_host.dumps.at(0), "ui");
}

TEST(AskScreen, ThreeLinesMoveTheButtonsDownByTwo) {
  UiRig rig;
  const std::string text =
      "This question is long enough to need three lines of the box, which is "
      "why the separator, the buttons and their mouse ranges all move down by two rows.";
  rig.snapshot();
  rig.click(33, 15);  // Yes, two rows lower
  int answer = 0;
  EXPECT_NO_THROW(answer = msg_ask(rig.ctx, kArgument, text, 3));
  EXPECT_EQ(answer, kAnswerYes);
  EXPECT_EQ(rig.shot_text(0, 15, 30, 7), "< Yes >");
  EXPECT_EQ(rig.shot_text(0, 14, 8, 2), "\xC7\xC4");
  EXPECT_EQ(rig.shot_text(0, 16, 8, 1), "\xC8");
  test::expect_screen_matches_golden(rig.snap_host.dumps.at(0), "ui");
}

}  // namespace
}  // namespace htx
