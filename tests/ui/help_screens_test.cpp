#include "engine/ui/help_screens.h"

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

// Title row and text of each screen, to tell which one is showing.
struct Title {
  int row;
  const char* text;
};
const Title kTitles[] = {{}, {}, {4, "CHANGING COLORS"}, {4, "PRINT"}, {4, "EDIT SHORTCUTS"},
                         {3, "NOTEPAD"}, {5, "SEARCH"}, {4, "NAVIGATING HYPERTEXT"}};

int showing(const UiRig& rig, size_t shot) {
  for (int screen = kFirstHelpScreen; screen <= kLastHelpScreen; ++screen) {
    const std::string title = kTitles[screen].text;
    const int col = (79 - static_cast<int>(title.size())) / 2;
    if (rig.shot_text(shot, kTitles[screen].row, col, static_cast<int>(title.size())) == title)
      return screen;
  }
  return 0;
}

struct RingCase {
  const char* name;
  int start;
  uint16_t step;
  std::vector<int> expected;
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class HelpRing : public testing::TestWithParam<RingCase> {};

TEST_P(HelpRing, PagesGoRoundTheRing) {
  const RingCase& c = GetParam();
  UiRig rig;
  rig.snapshot();
  for (size_t i = 1; i < c.expected.size(); ++i) {
    rig.press({c.step});
    rig.snapshot();
  }
  rig.press({key::kEsc});
  EXPECT_EQ(help_show(rig.ctx, c.start), Outcome::done);
  ASSERT_EQ(rig.snap_host.screens.size(), c.expected.size());
  for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(showing(rig, i), c.expected[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Help, HelpRing,
    testing::Values(RingCase{"PgDnFromTwoRoundToTwo", 2, key::kPgDn, {2, 3, 4, 5, 6, 7, 2}},
                    RingCase{"PgUpFromTwoGoesToSeven", 2, key::kPgUp, {2, 7, 6}},
                    RingCase{"GreyPgDn", 6, key::kGreyPgDn, {6, 7, 2}},
                    RingCase{"CtrlPgDn", 7, key::kCtrlPgDn, {7, 2}},
                    RingCase{"CtrlPgUp", 3, key::kCtrlPgUp, {3, 2, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Help, BarClicksPageAndClose) {
  UiRig rig;
  rig.pattern();
  const auto before = rig.machine.video_ram;
  rig.click(35, 18);  // screen 2's bar: PgDn
  rig.snapshot();
  rig.click(22, 19);  // screen 3's bar: PgUp
  rig.snapshot();
  rig.click(42, 18);  // between the buttons: nothing
  rig.click(35, 17);  // off the bar row: nothing
  rig.snapshot();
  rig.click(50, 18);  // Esc:Cancel
  EXPECT_EQ(help_show(rig.ctx, 2), Outcome::done);
  EXPECT_EQ(showing(rig, 0), 3);
  EXPECT_EQ(showing(rig, 1), 2);
  EXPECT_EQ(showing(rig, 2), 2);
  EXPECT_EQ(rig.machine.video_ram, before);
}

TEST(Help, ColourHelpUsesFixedAttributes) {
  UiRig rig;
  help_draw(rig.ctx, kColourHelp);
  EXPECT_EQ(rig.machine.video_ram[4 * 160 + 9 * 2 + 1], 0x0F);   // frame
  EXPECT_EQ(rig.machine.video_ram[4 * 160 + 32 * 2 + 1], 0x0F);  // title
  EXPECT_EQ(rig.machine.video_ram[6 * 160 + 15 * 2 + 1], 0x07);  // text
  EXPECT_EQ(rig.machine.video_ram[18 * 160 + 21 * 2 + 1], 0x07);  // bar
  help_draw(rig.ctx, kPrintHelp);
  EXPECT_EQ(rig.machine.video_ram[4 * 160 + 8 * 2 + 1], rig.slot_attr(kMessageBorder));
  EXPECT_EQ(rig.machine.video_ram[6 * 160 + 14 * 2 + 1], rig.slot_attr(kMessageText));
}

TEST(Help, ColourHelpScreen) {
  UiRig rig;
  help_draw(rig.ctx, kColourHelp);
  test::expect_screen_matches_golden(screen_dump_text(rig.machine), "ui");
}

TEST(Help, NavigationHelpFollowsTheDocumentsArrowKeys) {
  UiRig rig;
  help_draw(rig.ctx, kNavigationHelp);
  EXPECT_EQ(rig.text(7, 15, 20), "* Move selection bar");
  EXPECT_EQ(rig.text(8, 15, 30), "* Jump through link with <Righ");
  rig.document_flags(0x0002, 0);
  help_draw(rig.ctx, kNavigationHelp);
  EXPECT_EQ(rig.text(8, 15, 41), "* Jump through selected link with <Enter>");
  EXPECT_EQ(rig.text(9, 15, 25), "* Return with <Backspace>");
  test::expect_screen_matches_golden(screen_dump_text(rig.machine), "ui");
}

// The input ending while a page is up: the page stays as it stands (that is
// the last screen) and the caller is told.
TEST(Help, InputEndingOnAPageReturnsAtOnce) {
  UiRig rig;
  rig.press({key::kPgDn});
  EXPECT_EQ(help_show(rig.ctx, 2), Outcome::run_ended);
  EXPECT_EQ(rig.text(4, 37, 5), "PRINT");  // screen 3, not the screen under it
}

TEST(Help, UnknownScreenShowsNothing) {
  UiRig rig;
  const auto before = rig.machine.video_ram;
  EXPECT_EQ(help_show(rig.ctx, 0), Outcome::done);
  EXPECT_EQ(help_show(rig.ctx, 8), Outcome::done);
  EXPECT_EQ(rig.machine.video_ram, before);
  EXPECT_EQ(rig.snap_host.idles, 0);
}

}  // namespace
}  // namespace htx
