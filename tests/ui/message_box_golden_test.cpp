// The message box as the user sees it, through the headless backend.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/messages.h"
#include "reader/reader_catalogue.h"
#include "support/golden.h"
#include "support/headless_run.h"

namespace htx {
namespace {

using test::HeadlessRun;

struct BoxCase {
  const char* name;
  const Catalogue& catalogue;
  int message;
  std::string arg;
  std::string file_name;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// A reading screen under the box: rows of text in the Normal text colour.
void draw_background(Context& ctx) {
  clear_screen(ctx, colour(ctx, kNormalText));
  for (int row = 1; row < 24; ++row)
    put_text(ctx, row, 2, colour(ctx, kNormalText), "Cards of the manual are read here, line after line of text.");
  set_cursor(ctx, 3, 10);
}

class MessageBoxScreen : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxScreen, MatchesItsReference) {
  const BoxCase& c = GetParam();
  HeadlessRun run("");  // no key: the run ends with the box waiting
  const bool ended = run.run([&](Context& ctx) {
    detect_display(ctx);
    colours_init(ctx, false);
    ctx.messages.catalogue = &c.catalogue;
    ctx.current_file_name = c.file_name;
    draw_background(ctx);
    EXPECT_EQ(msg_box(ctx, c.message, c.arg), Outcome::run_ended);
  });
  EXPECT_TRUE(ended);  // nothing closed the box
  test::expect_screen_matches_golden(run.dump(), "ui");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxScreen,
    testing::Values(BoxCase{"EmptyText", reader_catalogue(), 0, "", ""},
                    BoxCase{"OneLine", reader_catalogue(), 15, "", "C:\\DOCS\\MANUAL.IDX"},
                    BoxCase{"TwoLines", reader_catalogue(), 4, "", "C:\\ARCHIVE\\PROJECTS\\MANUALS\\SECOND_EDITION\\CHAPTER12.TXT"},
                    BoxCase{"SimulatorNothingToDo", simulator_catalogue(), 6, "", ""}),
    [](const auto& info) { return info.param.name; });

TEST(MessageBoxScript, EscLeavesItOpenAClickClosesIt) {
  HeadlessRun open("Esc");
  EXPECT_TRUE(open.run([](Context& ctx) { EXPECT_EQ(msg_box(ctx, 1, {}), Outcome::run_ended); }));

  HeadlessRun closed("Esc click:40,10");
  EXPECT_FALSE(closed.run([&](Context& ctx) {
    ctx.input.mouse_state = 1;
    EXPECT_EQ(msg_box(ctx, 1, {}), Outcome::done);
  }));
}

}  // namespace
}  // namespace htx
