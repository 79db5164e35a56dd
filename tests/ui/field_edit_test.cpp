#include "engine/ui/field_edit.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "ui/ui_rig.h"

namespace htx {
namespace {

using test::UiRig;
namespace key = test::key;

constexpr uint16_t kEdit = 0x0F00;
constexpr uint16_t kDone = 0x7000;

struct EditCase {
  const char* name;
  std::string initial;
  int max_len;
  int width;
  std::vector<uint16_t> keys;
  std::string expected_text;
  int expected_result;
  std::string expected_cells;  // the field as left on the screen
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

std::vector<uint16_t> typed(std::string_view text) {
  std::vector<uint16_t> words;
  for (char c : text) words.push_back(test::typed(c));
  return words;
}

std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class FieldEdit : public testing::TestWithParam<EditCase> {};

TEST_P(FieldEdit, KeysEditTheBuffer) {
  const EditCase& c = GetParam();
  UiRig rig;
  std::vector<char> buffer(static_cast<size_t>(c.max_len) + 1, 0);
  std::copy(c.initial.begin(), c.initial.end(), buffer.begin());
  for (uint16_t k : c.keys) rig.press({k});
  const std::array<uint16_t, 3> exits{key::kF5, key::kTab, 0};
  const int result = field_edit(rig.ctx, 3, 10, c.max_len, c.width, exits, kEdit, kDone, buffer.data());
  EXPECT_EQ(result, c.expected_result);
  EXPECT_EQ(std::string(buffer.data()), c.expected_text);
  EXPECT_EQ(buffer[c.max_len], 0);
  EXPECT_EQ(rig.text(3, 10, c.width), c.expected_cells);
  EXPECT_EQ(rig.machine.video_ram[3 * 160 + 10 * 2 + 1], kDone >> 8);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, FieldEdit,
    testing::Values(
        EditCase{"TypingOverwritesFromTheStart", "hello", 10, 10, typed("J") + std::vector<uint16_t>{key::kEnter}, "Jello", 1, "Jello     "},
        EditCase{"TypingIntoFullFieldOverwritesLastCharacter", "abc", 3, 3, std::vector<uint16_t>{key::kEnd} + typed("xyz") + std::vector<uint16_t>{key::kEnter}, "abz", 1, "abz"},
        EditCase{"TypingPastTheEndOfAFullBufferStaysOnTheLastCell", "", 3, 3, typed("abcde") + std::vector<uint16_t>{key::kEnter}, "abe", 1, "abe"},
        EditCase{"RightStopsAfterTheText", "ab", 10, 10, {key::kRight, key::kRight, key::kRight, test::typed('c'), key::kEnter}, "abc", 1, "abc       "},
        EditCase{"BackspaceDeletesLeft", "abc", 10, 10, {key::kEnd, key::kBackspace, key::kEnter}, "ab", 1, "ab        "},
        EditCase{"DelDeletesUnderTheCursor", "abc", 10, 10, {key::kRight, key::kDel, key::kEnter}, "ac", 1, "ac        "},
        EditCase{"CtrlGDeletesToo", "abc", 10, 10, {0x2207, key::kEnter}, "bc", 1, "bc        "},
        EditCase{"CtrlEnterClearsToTheEnd", "abcdef", 10, 10, {key::kRight, key::kRight, key::kCtrlEnter, key::kEnter}, "ab", 1, "ab        "},
        EditCase{"InsOpensABlank", "abc", 10, 10, {key::kRight, key::kIns, test::typed('X'), key::kEnter}, "aXbc", 1, "aXbc      "},
        EditCase{"InsRefusedWhenFull", "abc", 3, 3, {key::kIns, test::typed('X'), key::kEnter}, "Xbc", 1, "Xbc"},
        EditCase{"EscKeepsTheEditsAndAnswersZero", "abc", 10, 10, {test::typed('z'), key::kEsc}, "zbc", 0, "zbc       "},
        EditCase{"ExitKeyAnswersItsIndex", "abc", 10, 10, {key::kTab}, "abc", 101, "abc       "},
        EditCase{"ViewScrollsAtTheRightEdge", "", 10, 3, typed("abcdef") + std::vector<uint16_t>{key::kEnter}, "abcdef", 1, "ef "},
        EditCase{"HomeResetsTheView", "", 10, 3, typed("abcdef") + std::vector<uint16_t>{key::kHome, key::kEnter}, "abcdef", 1, "abc"},
        EditCase{"LeftScrollsBackAtTheLeftEdge", "abcdef", 10, 3, {key::kEnd, key::kLeft, key::kLeft, key::kLeft, key::kLeft, key::kEnter}, "abcdef", 1, "cde"},
        EditCase{"GreyKeysWithoutAMeaningTypeNothing", "abc", 10, 10, {0x48E0 /* grey Up */, 0x51E0 /* grey PgDn */, 0x49E0, 0x50E0, key::kEnter}, "abc", 1, "abc       "},
        EditCase{"AlphaTypedWithAltDigitsIsACharacter", "abc", 10, 10, {0x00E0, key::kEnter}, "\xE0" "bc", 1, "\xE0" "bc       "},
        EditCase{"F1IsIgnored", "abc", 10, 10, {key::kF1, 0x6800, key::kKpEnter}, "abc", 1, "abc       "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldEditCursor, ShowsWhereTheNextCharacterGoes) {
  UiRig rig;
  char buffer[11] = "abc";
  rig.press({key::kEnd});
  rig.snapshot();
  rig.press({key::kEnter});
  field_edit(rig.ctx, 3, 10, 10, 10, {}, kEdit, kDone, buffer);
  EXPECT_NE(rig.snap_host.dumps.at(0).find("cursor 3 13"), std::string::npos);
  EXPECT_FALSE(pc::cursor_shown(rig.machine));  // hidden again afterwards
}

struct NumberCase {
  const char* name;
  int32_t value;
  int32_t min, max;
  std::vector<uint16_t> keys;
  int expected_result;
  int32_t expected_value;
  std::string expected_cells;
  uint32_t beeps = 0;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberEdit : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberEdit, DigitsSignsAndSteps) {
  const NumberCase& c = GetParam();
  UiRig rig;
  int32_t value = c.value;
  const std::array<uint16_t, 5> exits{key::kTab, 7, key::kF5, 1, 0};
  NumberField f{0, 3, 4, 20, 2, c.min, c.max, nullptr, &value, kEdit, kDone, exits};
  for (uint16_t k : c.keys) rig.press({k});
  EXPECT_EQ(number_edit(rig.ctx, f), c.expected_result);
  EXPECT_EQ(value, c.expected_value);
  EXPECT_EQ(rig.text(4, 20, 2), c.expected_cells);
  EXPECT_EQ(rig.machine.speaker.beeps, c.beeps);
}

const uint16_t k0 = test::typed('0'), k3 = test::typed('3'), k5 = test::typed('5'),
               k7 = test::typed('7'), k9 = test::typed('9');

INSTANTIATE_TEST_SUITE_P(
    Dialog, NumberEdit,
    testing::Values(
        NumberCase{"FortyThenFiveSevenThree", 40, 0, 99, {k5, k7, k3, key::kEnter}, 1, 73, "73"},
        NumberCase{"FirstDigitReplaces", 40, 0, 99, {k5, key::kEnter}, 1, 5, " 5"},
        NumberCase{"BackspaceDropsTheLastDigit", 57, 0, 99, {k5, k7, key::kBackspace, key::kEnter}, 1, 5, " 5"},
        NumberCase{"DelOfOneDigitGivesZero", 5, 0, 99, {key::kDel, key::kEnter}, 1, 0, " 0"},
        NumberCase{"UpAddsOne", 40, 0, 99, {key::kUp, 0x48E0, key::kEnter}, 1, 42, "42"},
        NumberCase{"UpAtMaxBeeps", 99, 0, 99, {key::kUp, key::kEnter}, 1, 99, "99", 1},
        NumberCase{"DownAtMinBeeps", 0, 0, 99, {key::kDown, key::kEnter}, 1, 0, " 0", 1},
        NumberCase{"KeypadDigitIsACursorKey", 40, 0, 99, {0x4838 /* keypad 8 */, key::kEnter}, 1, 41, "41"},
        NumberCase{"MinusMakesNegative", 5, -9, 9, {test::typed('-'), key::kEnter}, 1, -5, "-5"},
        NumberCase{"PlusMakesPositive", -5, -9, 9, {test::typed('+'), key::kEnter}, 1, 5, " 5"},
        NumberCase{"NegativeFullWidthDropsFirstDigit", -5, -9, 9, {k7, test::typed('-'), k3, key::kEnter}, 1, -3, "-3"},
        NumberCase{"EscLeavesTheVariable", 40, 0, 99, {k5, key::kEsc}, 0, 40, "40"},
        NumberCase{"ExitKeyAnswersItsResult", 40, 0, 99, {k5, key::kTab}, 7, 40, "40"},
        NumberCase{"ExitKeyWithResultOneAccepts", 40, 0, 99, {k5, key::kF5}, 1, 5, " 5"},
        NumberCase{"OtherKeysIgnored", 40, 0, 99, {test::typed('a'), key::kEnter}, 1, 40, "40"},
        NumberCase{"ZeroThenDigit", 40, 0, 99, {k0, k9, key::kEnter}, 1, 9, " 9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberEditField, BlankWhileZeroWhenFlagged) {
  UiRig rig;
  int16_t value = 0;
  NumberField f{kNumberBlankWhenZero, 3, 4, 20, 3, 0, 999, &value, nullptr, kEdit, kDone, {}};
  rig.snapshot();
  rig.press({key::kEnter});
  EXPECT_EQ(number_edit(rig.ctx, f), 1);
  EXPECT_EQ(rig.shot_text(0, 4, 20, 3), "   ");
  EXPECT_EQ(rig.shot_attr(0, 4, 22), kEdit >> 8);
  EXPECT_NE(rig.snap_host.dumps.at(0).find("cursor 4 22"), std::string::npos);
  EXPECT_EQ(rig.text(4, 20, 3), "   ");
}

TEST(NumberEditField, AboveTheRangeShowsMessage13AndGoesBack) {
  UiRig rig;
  int32_t value = 40;
  NumberField f{0, 3, 4, 20, 2, 0, 40, nullptr, &value, kEdit, kDone, {}};
  rig.press({k5, k7});
  rig.snapshot();
  rig.press({key::kEnter});  // closes the message box
  rig.snapshot();
  rig.press({key::kEnter});
  EXPECT_EQ(number_edit(rig.ctx, f), 1);
  EXPECT_EQ(rig.shot_text(0, 9, 21, 36), "The highest number you can use is 40");
  EXPECT_EQ(rig.shot_text(1, 4, 20, 2), " 5");
  EXPECT_EQ(value, 5);
}

TEST(NumberEditField, BelowTheRangeShowsMessage14AtOnceAndGoesBack) {
  // The first digit typed into a field from 55 to 99 is already too low;
  // the digits after it go on from the value the field went back to.
  UiRig rig;
  int32_t value = 66;
  NumberField f{0, 3, 4, 20, 2, 55, 99, nullptr, &value, kEdit, kDone, {}};
  rig.press({k7});
  rig.snapshot();
  rig.press({key::kEnter});  // closes the message box
  rig.snapshot();
  rig.press({k7, k0, key::kEnter});
  EXPECT_EQ(number_edit(rig.ctx, f), 1);
  EXPECT_EQ(rig.shot_text(0, 9, 22, 35), "The lowest number you can use is 55");
  EXPECT_EQ(rig.shot_text(1, 4, 20, 2), "66");
  EXPECT_EQ(value, 70);
}

TEST(NumberEditField, BackspaceBelowTheRangeGoesBack) {
  UiRig rig;
  int32_t value = 5;
  NumberField f{0, 3, 4, 20, 2, 1, 10, nullptr, &value, kEdit, kDone, {}};
  rig.press({key::kBackspace});
  rig.snapshot();
  rig.press({key::kEnter});  // closes the message box
  rig.snapshot();
  rig.press({key::kEnter});
  EXPECT_EQ(number_edit(rig.ctx, f), 1);
  EXPECT_EQ(rig.shot_text(0, 9, 22, 34), "The lowest number you can use is 1");
  EXPECT_EQ(rig.shot_text(1, 4, 20, 2), " 5");
  EXPECT_EQ(value, 5);
}

TEST(NumberEditField, ValueHeldOutsideTheRangeCanBeTypedBackIntoIt) {
  // Nothing in the range to go back to: the typed value stays, Enter
  // refuses it, and the next digits reach the range.
  UiRig rig;
  int32_t value = 20;
  NumberField f{0, 3, 4, 20, 2, 55, 99, nullptr, &value, kEdit, kDone, {}};
  rig.press({key::kEnter});
  rig.snapshot();
  rig.press({key::kEnter, k7});  // closes the message box, then a digit
  rig.press({key::kEnter});      // the message for 7
  rig.snapshot();
  rig.press({k7, key::kEnter});
  EXPECT_EQ(number_edit(rig.ctx, f), 1);
  EXPECT_EQ(rig.shot_text(0, 9, 22, 35), "The lowest number you can use is 55");
  EXPECT_EQ(rig.shot_text(1, 4, 20, 2), " 7");
  EXPECT_EQ(value, 77);
}

TEST(NumberEditField, F1ShowsItsHelpScreen) {
  UiRig rig;
  int32_t value = 1;
  NumberField f{0, 3, 4, 20, 2, 0, 9, nullptr, &value, kEdit, kDone, {}};
  rig.press({key::kF1});
  rig.snapshot();
  rig.press({key::kEsc, key::kEnter});
  EXPECT_EQ(number_edit(rig.ctx, f), 1);
  EXPECT_EQ(rig.shot_text(0, 4, 37, 5), "PRINT");
}

TEST(NumberEditField, F1HandedToTheDocumentCancels) {
  UiRig rig;
  int32_t value = 1;
  NumberField f{0, 3, 4, 20, 2, 0, 9, nullptr, &value, kEdit, kDone, {}};
  rig.document_flags(0, 0x000C);
  rig.press({k5, key::kF1});
  EXPECT_EQ(number_edit(rig.ctx, f), 0);
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(rig.ctx.dialog.document_f1_request);
}

}  // namespace
}  // namespace htx
