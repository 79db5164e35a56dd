// Every modal screen that meets the end of the input returns at once with
// its "run ended" result: the screen stays as it stands (that is what the
// user saw last), nothing typed is stored, no cancel path runs, and no poll
// after it waits again.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/shell/timer.h"
#include "engine/ui/field_edit.h"
#include "engine/ui/help_screens.h"
#include "engine/ui/messages.h"
#include "engine/ui/question_box.h"
#include "reader/menu.h"
#include "reader/reader_menus.h"
#include "ui/ui_rig.h"

namespace htx {
namespace {

using test::UiRig;
namespace key = test::key;

struct EndedCase {
  const char* name;
  std::vector<uint16_t> keys;  // typed before the input ends
  // Runs the screen; true when it gave its "run ended" result and left
  // everything it edits untouched.
  std::function<bool(UiRig&)> run;
};

void PrintTo(const EndedCase& c, std::ostream* os) { *os << c.name; }

class ModalScreenAtTheEndOfInput : public testing::TestWithParam<EndedCase> {};

TEST_P(ModalScreenAtTheEndOfInput, ReturnsAtOnceLeavingTheScreen) {
  const EndedCase& c = GetParam();
  UiRig rig;
  rig.pattern();
  for (uint16_t k : c.keys) rig.press({k});
  EXPECT_TRUE(c.run(rig));
  EXPECT_TRUE(run_ended(rig.ctx));
  // The screen was not put back: the box is still there.
  UiRig fresh;
  fresh.pattern();
  EXPECT_NE(rig.machine.video_ram, fresh.machine.video_ram);
  // Nothing waits any more.
  const int idles = rig.snap_host.idles;
  EXPECT_EQ(key_poll(rig.ctx), 0);
  EXPECT_EQ(rig.snap_host.idles, idles);
}

bool field_keeps_nothing(UiRig& rig) {
  std::array<char, 11> text{};
  std::strcpy(text.data(), "old");
  const int result = field_edit(rig.ctx, 5, 5, 10, 10, {}, 0x70, 0x07, text.data());
  // What was typed stands in the caller's buffer, but the caller is told
  // the run ended and takes nothing.
  return result == kRunEnded;
}

bool number_keeps_its_value(UiRig& rig, int32_t max) {
  int16_t value = 5;
  NumberField field;
  field.row = 5;
  field.col = 5;
  field.width = 4;
  field.min = 0;
  field.max = max;
  field.short_value = &value;
  return number_edit(rig.ctx, field) == kRunEnded && value == 5;
}

bool menu_chooses_nothing(UiRig& rig) {
  ReaderMenus menus;
  make_reader_menus(menus);
  menus.document_facts = [](Context&) { return MenuDocumentFacts{}; };
  return menu_run(rig.ctx, menus.main, 0) == kRunEnded;
}

const EndedCase kScreens[] = {
    {"MessageBox", {key::kEsc}, [](UiRig& r) { return msg_box(r.ctx, 1, {}) == Outcome::run_ended; }},
    {"QuestionBox", {key::kTab}, [](UiRig& r) { return msg_ask(r.ctx, 16, "", 0) == kRunEnded; }},
    {"HelpScreen", {key::kPgDn}, [](UiRig& r) { return help_show(r.ctx, 2) == Outcome::run_ended; }},
    {"EntryFieldWithTyping", {test::typed('a'), test::typed('b')}, field_keeps_nothing},
    {"NumberFieldWithDigits", {test::typed('4'), test::typed('2')},
     [](UiRig& r) { return number_keeps_its_value(r, 9999); }},
    // The range message is the screen the input ends on.
    {"NumberFieldOnItsRangeMessage", {test::typed('9')}, [](UiRig& r) { return number_keeps_its_value(r, 8); }},
    {"MenuWithADropDownOpen", {key::kDown}, menu_chooses_nothing},
};

INSTANTIATE_TEST_SUITE_P(Screens, ModalScreenAtTheEndOfInput, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace htx
