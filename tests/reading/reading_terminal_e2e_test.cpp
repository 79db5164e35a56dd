// The guided tour read in a real terminal (tmux, an 80 x 25 pane): follow a
// link, follow a jump within the card, return, scroll, open the menu bar and
// close it; the pane shows what the headless run of the same keys shows, and
// Alt-X quits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run_reader.h"
#include "support/tmux_pane.h"

namespace htx::test {
namespace {

// The first `rows` lines of a screen text, trailing blanks cut.
std::vector<std::string> text_rows(const std::string& text, size_t rows) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; out.size() < rows && std::getline(in, line);) {
    line.erase(line.find_last_not_of(' ') + 1);
    out.push_back(line);
  }
  return out;
}

std::string joined(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& r : rows) out += r + "\n";
  return out;
}


const std::string& samples_dir() {
  static const std::string dir = std::string(HTX_BINARY_DIR) + "/samples";
  return dir;
}

// The first 25 rows of the tour's screen after `script`, run headless.
std::vector<std::string> headless_tour_rows(const std::string& script) {
  const ReaderRun headless = run_reader({"TOUR.HTX"}, script, samples_dir());
  const std::vector<std::string> rows = text_rows(headless.dump, 25);
  EXPECT_EQ(rows.size(), 25u) << headless.output;
  return rows;
}

std::string tour_command() {
  const std::string reader = std::string(HTX_BINARY_DIR) + "/reader/reader";
  return "cd " + shell_quote(samples_dir()) + " && LANG=C.UTF-8 " + shell_quote(reader) +
         " TOUR.HTX; echo EXIT=$?";
}

void expect_pane_rows(TmuxPane& pane, const std::vector<std::string>& expected) {
  std::vector<std::string> shown;
  EXPECT_TRUE(eventually([&] {
    shown = text_rows(pane.capture_full_lines(), 25);
    return shown == expected;
  })) << "pane:\n" << joined(shown) << "headless:\n" << joined(expected);
}

void expect_quit_with_alt_x(TmuxPane& pane) {
  pane.send_keys("M-x");
  EXPECT_TRUE(eventually([&] { return pane.capture_with_history().find("EXIT=0") != std::string::npos; }))
      << pane.capture_with_history();
}

TEST(ReadingTerminal, TourFollowedReturnedAndScrolledShowsTheHeadlessScreen) {
  HTX_REQUIRE_TMUX();
  const std::vector<std::string> expected = headless_tour_rows("Tab Tab Enter Enter Backspace PgDn");
  ASSERT_EQ(expected.size(), 25u);

  TmuxPane pane(tour_command());
  ASSERT_TRUE(pane.wait_for("Welcome to the reader")) << pane.last_capture();
  // One key at a time, each after the screen it acts on has settled.
  pane.send_keys("Tab Tab Enter");
  ASSERT_TRUE(pane.wait_for("This card is longer")) << pane.last_capture();
  pane.send_keys("Enter");
  ASSERT_TRUE(pane.wait_for("The middle.")) << pane.last_capture();
  pane.send_keys("BSpace");
  ASSERT_TRUE(pane.wait_for("This card is longer")) << pane.last_capture();
  pane.send_keys("NPage");
  expect_pane_rows(pane, expected);
  expect_quit_with_alt_x(pane);
}

// Esc in a real terminal reaches the reader as the Esc key, alone: the menu
// bar opens over the title bar, a letter opens its drop-down, and Esc puts
// the card back exactly as the headless run shows it.
TEST(ReadingTerminal, EscOpensTheMenuBarAndEscGivesTheCardBack) {
  HTX_REQUIRE_TMUX();
  const std::vector<std::string> expected = headless_tour_rows("");
  ASSERT_EQ(expected.size(), 25u);

  TmuxPane pane(tour_command());
  ASSERT_TRUE(pane.wait_for("Welcome to the reader")) << pane.last_capture();
  pane.send_keys("Escape");
  ASSERT_TRUE(pane.wait_for("File  Read  Options")) << pane.last_capture();
  pane.send_keys("r");
  ASSERT_TRUE(pane.wait_for("Notepad")) << pane.last_capture();
  pane.send_keys("Escape");
  expect_pane_rows(pane, expected);
  expect_quit_with_alt_x(pane);
}

// The tour's scripts in a real terminal: an action link opens the author's
// menu, a letter chooses, and the card the script jumps to shows as the
// headless run of the same keys shows it.
TEST(ReadingTerminal, ScriptMenuChoosesACard) {
  HTX_REQUIRE_TMUX();
  const std::vector<std::string> expected =
      headless_tour_rows("Tab Tab Tab Tab Tab Tab Enter Tab Enter \"s\" wait:1");
  ASSERT_EQ(expected.size(), 25u);

  TmuxPane pane(tour_command());
  ASSERT_TRUE(pane.wait_for("Welcome to the reader")) << pane.last_capture();
  pane.send_keys("Tab Tab Tab Tab Tab Tab Enter");
  ASSERT_TRUE(pane.wait_for("Some links run a small script")) << pane.last_capture();
  pane.send_keys("Tab Enter");
  ASSERT_TRUE(pane.wait_for("Stay here")) << pane.last_capture();
  pane.send_keys("s");
  ASSERT_TRUE(pane.wait_for("The script chose this card")) << pane.last_capture();
  expect_pane_rows(pane, expected);
  expect_quit_with_alt_x(pane);
}

}  // namespace
}  // namespace htx::test
