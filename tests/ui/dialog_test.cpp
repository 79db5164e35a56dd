#include "engine/ui/dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "support/golden.h"
#include "ui/ui_rig.h"

namespace htx {
namespace {

using test::UiRig;
namespace key = test::key;

// Four buttons on one row, the middle two unavailable.
struct ButtonRow {
  std::array<uint8_t, 6> frame{5, 10, 12, 69, 10, 0};
  std::array<uint8_t, 8> item_pos{11, 14, 11, 28, 11, 42, 11, 56};
  std::array<uint8_t, 4> hot{'O', 'Y', 'N', 'C'};
  std::array<uint8_t, 17> hits{4, 11, 14, 21, 0, 11, 28, 34, 1, 11, 42, 47, 2, 11, 56, 66, 3};
  std::array<int16_t, 4> codes{1, -1, -1, 4};
  std::array<int16_t, 4> labels{507, 502, 503, 504};
  Dialog d;

  explicit ButtonRow(bool with_mouse_table = true) {
    d.frame = frame;
    d.item_pos = item_pos;
    d.hot_letters = hot;
    if (with_mouse_table) d.mouse_hits = hits;
    d.item_codes = codes;
    d.item_labels = labels;
  }
};

int run_once(UiRig& rig, Dialog& d) {
  EXPECT_TRUE(dialog_open(rig.ctx, d));
  int code = -999;
  EXPECT_NO_THROW(code = dialog_run(rig.ctx, d));
  dialog_close(rig.ctx, d);
  return code;
}

struct FocusCase {
  const char* name;
  uint16_t focus;
  std::vector<uint16_t> keys;
  int expected;
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class FocusMovement : public testing::TestWithParam<FocusCase> {};

TEST_P(FocusMovement, SkipsUnavailableItemsAndWraps) {
  UiRig rig;
  ButtonRow row;
  row.d.focus = GetParam().focus;
  for (uint16_t k : GetParam().keys) rig.press({k});
  EXPECT_EQ(run_once(rig, row.d), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, FocusMovement,
    testing::Values(FocusCase{"TabFromLastWrapsToFirst", 3, {key::kTab, key::kEnter}, 1},
                    FocusCase{"TabSkipsBothUnavailable", 0, {key::kTab, key::kEnter}, 4},
                    FocusCase{"ShiftTabWrapsBackward", 0, {key::kShiftTab, key::kEnter}, 4},
                    FocusCase{"ShiftTabSkipsBackward", 3, {key::kShiftTab, key::kEnter}, 1},
                    FocusCase{"RightOnButtonMovesForward", 0, {key::kRight, key::kEnter}, 4},
                    FocusCase{"TwoDownsComeBack", 0, {key::kDown, key::kDown, key::kEnter}, 1},
                    FocusCase{"KeypadUpWithNumLock", 0, {key::kKpUp, key::kKpEnter}, 4},
                    FocusCase{"HotLetterOfUnavailableIgnored", 0, {0x1579 /* y */, key::kEnter}, 1},
                    FocusCase{"HotLetterReturnsAtOnce", 0, {0x2E63 /* c */}, 4},
                    FocusCase{"SpaceIgnoredOnButton", 0, {key::kSpace, key::kEnter}, 1},
                    FocusCase{"EscCancels", 3, {key::kEsc}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dialog, DrawsFrameSeparatorButtonsAndFocus) {
  UiRig rig;
  ButtonRow row;
  row.d.title = 509;  // "PRINT"
  row.d.focus = 3;
  rig.snapshot();
  rig.press({key::kEsc});
  EXPECT_EQ(run_once(rig, row.d), 0);
  EXPECT_EQ(rig.shot_text(0, 5, 10, 1), "\xC9");
  EXPECT_EQ(rig.shot_text(0, 5, 37, 5), "PRINT");  // (79 - 5) / 2
  EXPECT_EQ(rig.shot_text(0, 10, 10, 3), "\xC7\xC4\xC4");
  EXPECT_EQ(rig.shot_text(0, 10, 69, 1), "\xB6");
  EXPECT_EQ(rig.shot_text(0, 11, 14, 8), "< Okay >");
  EXPECT_EQ(rig.shot_attr(0, 11, 16), rig.slot_attr(kMenuHilite));
  EXPECT_EQ(rig.shot_attr(0, 11, 28), rig.slot_attr(kUnavailableMenuItem));
  EXPECT_EQ(rig.shot_attr(0, 11, 30), rig.slot_attr(kUnavailableMenuItem));
  EXPECT_EQ(rig.shot_attr(0, 11, 56), rig.slot_attr(kMenuSelectionBar));   // focused "<"
  EXPECT_EQ(rig.shot_attr(0, 11, 58), rig.slot_attr(kMenuSelectionHilite));  // its "C"
  EXPECT_EQ(rig.shot_attr(0, 13, 12), 0x00);  // shadow row
}

TEST(Dialog, CloseRestoresTheScreenUnderBoxAndShadow) {
  UiRig rig;
  rig.pattern();
  const auto before = rig.machine.video_ram;
  ButtonRow row;
  rig.press({key::kEsc});
  run_once(rig, row.d);
  EXPECT_EQ(rig.machine.video_ram, before);
}

TEST(Dialog, ReopenedDialogDrawsItsFocusAgain) {
  UiRig rig;
  ButtonRow row;
  rig.press({key::kTab, key::kEsc});
  EXPECT_EQ(run_once(rig, row.d), 0);
  EXPECT_EQ(row.d.focus, 3);
  ASSERT_TRUE(dialog_open(rig.ctx, row.d));
  rig.snapshot();
  rig.press({key::kEsc});
  dialog_run(rig.ctx, row.d);
  dialog_close(rig.ctx, row.d);
  EXPECT_EQ(rig.shot_attr(0, 11, 56), rig.slot_attr(kMenuSelectionBar));
}

TEST(Dialog, NoShadowWhenOpenedWithMinusTwo) {
  UiRig rig;
  ButtonRow row;
  row.d.drawn_focus = -2;
  ASSERT_TRUE(dialog_open(rig.ctx, row.d));
  EXPECT_EQ(rig.machine.video_ram[13 * 160 + 12 * 2 + 1], 0x07);
  EXPECT_EQ(row.d.drawn_focus, -1);
  dialog_close(rig.ctx, row.d);
}

TEST(Dialog, FrameThatIsNoBoxOnTheScreenIsRefused) {
  UiRig rig;
  const auto before = rig.machine.video_ram;
  const std::array<std::array<uint8_t, 5>, 4> frames{{{5, 10, 5, 60, 0}, {9, 10, 5, 60, 0},
                                                      {5, 10, 25, 60, 0}, {5, 70, 9, 80, 0}}};
  for (const auto& frame : frames) {
    ButtonRow row;
    row.d.frame = frame;
    EXPECT_FALSE(dialog_open(rig.ctx, row.d));
    dialog_close(rig.ctx, row.d);
  }
  EXPECT_EQ(rig.machine.video_ram, before);
}

struct MouseCase {
  const char* name;
  bool mouse_table;
  bool right;
  int col, row;
  int expected;  // Enter follows the click: the focused Okay answers 1
  uint32_t beeps;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class DialogMouse : public testing::TestWithParam<MouseCase> {};

TEST_P(DialogMouse, ClickActsOnlyThroughTheMouseTable) {
  const MouseCase& c = GetParam();
  UiRig rig;
  ButtonRow row(c.mouse_table);
  if (c.right) rig.right_click(c.col, c.row);
  else rig.click(c.col, c.row);
  rig.press({key::kEnter});
  EXPECT_EQ(run_once(rig, row.d), c.expected);
  EXPECT_EQ(rig.machine.speaker.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogMouse,
    testing::Values(MouseCase{"RightClickCancelsWithTable", true, true, 2, 2, 0, 0},
                    MouseCase{"RightClickIgnoredWithoutTable", false, true, 2, 2, 1, 0},
                    MouseCase{"LeftClickIgnoredWithoutTable", false, false, 60, 11, 1, 0},
                    MouseCase{"ClickOnButtonChoosesIt", true, false, 60, 11, 4, 0},
                    MouseCase{"ClickOnUnavailableBeeps", true, false, 30, 11, 1, 1},
                    MouseCase{"ClickOffEveryItemIgnored", true, false, 40, 7, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A button, an option group whose hot letters include none of the button's,
// a caller-managed field and a list with a scroll bar.
struct Mixed {
  std::array<uint8_t, 5> frame{2, 5, 22, 74, 0};
  std::array<uint8_t, 8> item_pos{20, 10, 0, 0, 0, 0, 0, 0};
  std::array<uint8_t, 4> hot{'O', 'G', 0, 0};
  std::array<uint8_t, 5> hits{1, 20, 10, 17, 0};
  std::array<int16_t, 4> codes{1, 100, 7, 301};
  std::array<int16_t, 4> labels{507, 0, 0, 0};
  std::array<int16_t, 4> texts{0, 511, 512, 508};
  std::array<uint16_t, 3> accel{0x186F /* o */, 99, 0};
  DialogGroup options{0, 4, 10, 8, 40, 12, 3, 0, {{5, 12, 1, 11, 'P'}, {6, 12, 2, 12, 'D'}, {7, 12, 0, 13, 0}}};
  DialogGroup list{1, 10, 10, 18, 60, 0, 0, 0, {}};
  std::array<DialogGroup*, 2> groups{&options, &list};
  Dialog d;

  Mixed() {
    d.frame = frame;
    d.item_pos = item_pos;
    d.hot_letters = hot;
    d.mouse_hits = hits;
    d.item_codes = codes;
    d.item_labels = labels;
    d.group_texts = texts;
    d.accel_keys = accel;
    d.groups = groups;
  }
};

TEST(Dialog, DrawsEveryItemKind) {
  UiRig rig;
  Mixed m;
  m.d.title = 509;
  m.d.focus = 1;
  rig.snapshot();
  rig.press({key::kEsc});
  EXPECT_EQ(run_once(rig, m.d), 0);
  test::expect_screen_matches_golden(rig.snap_host.dumps.at(0), "ui");
}

TEST(Dialog, LetterIsHotLetterOnButtonAndAcceleratorElsewhere) {
  UiRig rig;
  Mixed m;
  rig.press({0x186F});
  EXPECT_EQ(run_once(rig, m.d), 1);
  m.d.focus = 1;
  m.d.drawn_focus = -1;
  rig.press({0x186F});
  EXPECT_EQ(run_once(rig, m.d), 99);
}

TEST(Dialog, ButtonHotLetterMovesTheFocusAndAnswers) {
  UiRig rig;
  Mixed m;
  m.d.focus = 0;
  rig.press({0x2267 /* g */});
  EXPECT_EQ(run_once(rig, m.d), 100);
  EXPECT_EQ(m.d.focus, 1);
}

TEST(Dialog, OptionHotLetterMovesTheBarAndAnswers) {
  UiRig rig;
  Mixed m;
  m.d.focus = 1;
  rig.press({0x2064 /* d */});
  EXPECT_EQ(run_once(rig, m.d), 12);
  EXPECT_EQ(m.options.current, 1);
}

struct GroupKeyCase {
  const char* name;
  std::vector<uint16_t> keys;
  int expected;
  uint8_t current;
};

void PrintTo(const GroupKeyCase& c, std::ostream* os) { *os << c.name; }

class GroupKeys : public testing::TestWithParam<GroupKeyCase> {};

TEST_P(GroupKeys, ArrowsMoveTheBarWithWrapAndEnterChooses) {
  UiRig rig;
  Mixed m;
  m.d.focus = 1;
  for (uint16_t k : GetParam().keys) rig.press({k});
  EXPECT_EQ(run_once(rig, m.d), GetParam().expected);
  EXPECT_EQ(m.options.current, GetParam().current);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, GroupKeys,
    testing::Values(GroupKeyCase{"DownThenEnter", {key::kDown, key::kEnter}, 12, 1},
                    GroupKeyCase{"UpWrapsToLast", {key::kUp, key::kEnter}, 13, 2},
                    GroupKeyCase{"DownPastLastWraps", {key::kDown, key::kDown, key::kDown, key::kEnter}, 11, 0},
                    GroupKeyCase{"EndThenHome", {key::kEnd, key::kHome, key::kEnter}, 11, 0},
                    GroupKeyCase{"PgDnToLast", {key::kPgDn, key::kSpace}, 13, 2},
                    GroupKeyCase{"LeftIgnored", {key::kLeft, key::kEnter}, 11, 0},
                    GroupKeyCase{"TabOntoFieldReportsIt", {key::kTab}, 7, 0},
                    GroupKeyCase{"ShiftTabTwiceWrapsOntoFocusList", {key::kShiftTab, key::kShiftTab}, -301, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dialog, FocusedGroupRowSwitchesColoursOfTextAndHiliteOnly) {
  UiRig rig;
  Mixed m;
  m.d.focus = 1;
  ASSERT_TRUE(dialog_open(rig.ctx, m.d));
  put_cell(rig.ctx, 5, 38, '*', 0x4F00);  // a marker the caller drew in the row
  rig.snapshot();
  rig.press({key::kEsc});
  dialog_run(rig.ctx, m.d);
  dialog_close(rig.ctx, m.d);
  EXPECT_EQ(rig.shot_attr(0, 5, 11), rig.slot_attr(kMenuSelectionBar));
  EXPECT_EQ(rig.shot_attr(0, 5, 25), rig.slot_attr(kMenuSelectionHilite));  // "p"
  EXPECT_EQ(rig.shot_attr(0, 5, 38), 0x4F);
  EXPECT_EQ(rig.shot_attr(0, 4, 10), rig.slot_attr(kSelectedBoxInDialog));
  EXPECT_EQ(rig.shot_attr(0, 6, 11), rig.slot_attr(kMenuText));
}

TEST(Dialog, ThreeClicksOnUnfocusedGroupOption) {
  UiRig rig;
  Mixed m;
  m.d.focus = 0;
  for (int i = 0; i < 3; ++i) {
    rig.click(20, 6);
    rig.snapshot();
  }
  EXPECT_EQ(run_once(rig, m.d), 12);
  // First click: the focus only.
  EXPECT_EQ(rig.shot_attr(0, 4, 10), rig.slot_attr(kSelectedBoxInDialog));
  EXPECT_EQ(rig.shot_attr(0, 5, 11), rig.slot_attr(kMenuSelectionBar));
  EXPECT_EQ(rig.shot_attr(0, 6, 11), rig.slot_attr(kMenuText));
  // Second: the bar.
  EXPECT_EQ(rig.shot_attr(1, 5, 11), rig.slot_attr(kMenuText));
  EXPECT_EQ(rig.shot_attr(1, 6, 11), rig.slot_attr(kMenuSelectionBar));
}

TEST(Dialog, ClickOnUnfocusedFocusListReportsMinusCode) {
  UiRig rig;
  Mixed m;
  rig.click(30, 15);
  EXPECT_EQ(run_once(rig, m.d), -301);
  EXPECT_EQ(m.d.focus, 3);
}

struct ScrollCase {
  int row;
  int expected;  // 301 when ignored: Enter on the list follows
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << "row " << c.row; }

class ScrollBarClick : public testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollBarClick, RowsGivePageAndLineCodes) {
  UiRig rig;
  Mixed m;
  m.d.focus = 3;  // the list, rows 10 to 18: middle row 14
  rig.click(60, GetParam().row);
  rig.press({key::kEnter});
  EXPECT_EQ(run_once(rig, m.d), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Dialog, ScrollBarClick,
                         testing::Values(ScrollCase{10, 301}, ScrollCase{11, 505},
                                         ScrollCase{12, 503}, ScrollCase{13, 503},
                                         ScrollCase{14, 301}, ScrollCase{15, 501},
                                         ScrollCase{16, 501}, ScrollCase{17, 506},
                                         ScrollCase{18, 301}),
                         [](const auto& info) { return "Row" + std::to_string(info.param.row); });

TEST(Dialog, ClickInsideListWithoutOptionsGives600AndPosition) {
  UiRig rig;
  Mixed m;
  m.d.focus = 3;
  rig.click(33, 14);
  EXPECT_EQ(run_once(rig, m.d), 600);
  EXPECT_EQ(rig.ctx.dialog.dialog_click_row, 14);
  EXPECT_EQ(rig.ctx.dialog.dialog_click_col, 33);
}

struct ListKeyCase {
  uint16_t key;
  int expected;
};

void PrintTo(const ListKeyCase& c, std::ostream* os) { *os << std::hex << c.key; }

class ListKeys : public testing::TestWithParam<ListKeyCase> {};

TEST_P(ListKeys, NavigationKeysAreReportedToTheCaller) {
  UiRig rig;
  Mixed m;
  m.d.focus = 3;
  rig.press({GetParam().key});
  EXPECT_EQ(run_once(rig, m.d), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Dialog, ListKeys,
                         testing::Values(ListKeyCase{key::kRight, 500}, ListKeyCase{key::kDown, 501},
                                         ListKeyCase{key::kLeft, 502}, ListKeyCase{key::kUp, 503},
                                         ListKeyCase{key::kHome, 504}, ListKeyCase{key::kPgUp, 505},
                                         ListKeyCase{key::kPgDn, 506}, ListKeyCase{key::kEnd, 507},
                                         ListKeyCase{0x50E0 /* grey Down */, 501},
                                         ListKeyCase{key::kEnter, 301}));

TEST(Dialog, ReportingGroupMovesTheBarAndReports) {
  UiRig rig;
  Mixed m;
  m.codes[1] = 400;
  m.d.focus = 1;
  rig.press({key::kDown});
  EXPECT_EQ(run_once(rig, m.d), 501);
  EXPECT_EQ(m.options.current, 1);
  m.d.drawn_focus = -1;
  rig.press({key::kHome});
  EXPECT_EQ(run_once(rig, m.d), 504);
  EXPECT_EQ(m.options.current, 1);  // Home only reports
}

TEST(Dialog, SpaceChoosesFieldAndGroupButAcceleratorFirst) {
  UiRig rig;
  Mixed m;
  m.d.focus = 2;  // the field
  rig.press({key::kSpace});
  EXPECT_EQ(run_once(rig, m.d), 7);
  const std::array<uint16_t, 3> space_accel{key::kSpace, 55, 0};
  m.d.accel_keys = space_accel;
  m.d.drawn_focus = -1;
  rig.press({key::kSpace});
  EXPECT_EQ(run_once(rig, m.d), 55);
}

TEST(Dialog, F1HandedToTheDocumentCancelsAndRaisesTheRequest) {
  UiRig rig;
  ButtonRow row;
  rig.document_flags(0, 0x000C);
  rig.press({key::kF1});
  EXPECT_EQ(run_once(rig, row.d), 0);
  EXPECT_TRUE(rig.ctx.dialog.document_f1_request);
}

TEST(Dialog, F1ShowsTheHelpScreenAndTheDialogGoesOn) {
  UiRig rig;
  ButtonRow row;
  row.d.help_screen = 3;
  rig.document_flags(0, 0x0004);  // a help card, but not for dialogs
  rig.press({key::kF1});
  rig.snapshot();
  rig.press({key::kEsc, key::kEnter});
  EXPECT_EQ(run_once(rig, row.d), 1);
  EXPECT_EQ(rig.shot_text(0, 4, 37, 5), "PRINT");
  EXPECT_FALSE(rig.ctx.dialog.document_f1_request);
}

TEST(Dialog, SpaceWithTheFocusPastTheItemsDoesNothing) {
  UiRig rig;
  ButtonRow row;
  row.d.focus = 4;  // a description that names no such item
  rig.press({key::kSpace, key::kEsc});
  EXPECT_EQ(run_once(rig, row.d), dialog_code::kCancel);
}

TEST(Dialog, RunThatNeverGetsAnAnswerEndsWithTheInput) {
  UiRig rig;
  ButtonRow row;
  ASSERT_TRUE(dialog_open(rig.ctx, row.d));
  EXPECT_EQ(dialog_run(rig.ctx, row.d), kRunEnded);
  // Asked again, it returns at once: nothing waits once the run ended.
  const int idles = rig.snap_host.idles;
  EXPECT_EQ(dialog_run(rig.ctx, row.d), kRunEnded);
  EXPECT_EQ(rig.snap_host.idles, idles);
  dialog_close(rig.ctx, row.d);
}

}  // namespace
}  // namespace htx
