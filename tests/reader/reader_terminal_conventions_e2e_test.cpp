// The reader in a real terminal (tmux), meeting the terminal's own
// conventions: a pane larger than the PC's screen, a click that arrives in
// one piece, the title, Ctrl-Z and fg in a shell, Ctrl-L.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_reader.h"
#include "support/tmux_pane.h"

namespace htx::test {
namespace {

std::string tour_command() {
  return "cd " + shell_quote(samples_dir()) + " && LANG=C.UTF-8 " + shell_quote(reader_binary()) +
         " TOUR.HTX; echo EXIT=$?";
}

// An SGR mouse report of the left button at a cell (from 0).
std::string left_button(int col, int row, bool press) {
  return "\x1b[<0;" + std::to_string(col + 1) + ";" + std::to_string(row + 1) + (press ? "M" : "m");
}

TEST(ReaderInALargeTerminal, ClicksBesideTheScreenDoNothing) {
  HTX_REQUIRE_TMUX();
  TmuxPane pane(tour_command());
  ASSERT_TRUE(pane.wait_for("Welcome to the reader")) << pane.last_capture();
  pane.resize(100, 40);
  ASSERT_TRUE(eventually([&] { return pane.capture().find("Alt-X Quit") != std::string::npos; }));
  // With the colours: the selection bar moves by its colour alone.
  const std::string before = pane.capture(true);
  // Below "Alt-X Quit" in the bottom bar, and right of the scroll bar's
  // column: the nearest edge cells would quit and scroll.
  for (const auto& [col, row] : {std::pair{60, 35}, std::pair{95, 12}, std::pair{90, 30}}) {
    pane.send_literal(left_button(col, row, true));
    pane.send_literal(left_button(col, row, false));
  }
  // A key after the clicks shows they were all read, and did nothing.
  pane.send_literal("\x1b[<35;95;20M");  // motion beside the screen, no button
  pane.send_keys("Tab");
  ASSERT_TRUE(eventually([&] { return pane.capture(true) != before; })) << pane.capture_with_history();
  EXPECT_EQ(pane.capture_with_history().find("EXIT="), std::string::npos) << pane.capture();
  EXPECT_NE(pane.capture().find("Welcome to the reader"), std::string::npos) << pane.capture();
  pane.send_keys("M-x");
  EXPECT_TRUE(eventually([&] { return pane.capture_with_history().find("EXIT=0") != std::string::npos; }));
}

TEST(ReaderInATerminal, APressAndItsReleaseInOneReadAreOneClick) {
  HTX_REQUIRE_TMUX();
  TmuxPane pane(tour_command());
  ASSERT_TRUE(pane.wait_for("Scrolling a long card")) << pane.last_capture();
  // A quick tap: both reports in one write, so in one read.
  pane.send_literal(left_button(6, 12, true) + left_button(6, 12, false));
  EXPECT_TRUE(pane.wait_for("This card is longer")) << pane.last_capture();
}

TEST(ReaderInATerminal, TitleNamesTheDocumentAndIsPutBackAtTheEnd) {
  HTX_REQUIRE_TMUX();
  TmuxPane pane("printf '\\033]2;before\\033\\\\'; " + tour_command() + "; sleep 30");
  ASSERT_TRUE(pane.wait_for("Welcome to the reader")) << pane.last_capture();
  EXPECT_TRUE(eventually([&] { return pane.show("#{pane_title}") == "TOUR.HTX"; })) << pane.show("#{pane_title}");
  pane.send_keys("M-x");
  ASSERT_TRUE(eventually([&] { return pane.capture_with_history().find("EXIT=0") != std::string::npos; }));
  EXPECT_TRUE(eventually([&] { return pane.show("#{pane_title}") == "before"; })) << pane.show("#{pane_title}");
}

TEST(ReaderInATerminal, CtrlZStopsItLikeLessAndFgTakesItBack) {
  HTX_REQUIRE_TMUX();
  TmuxPane pane("env -i PATH=/usr/bin:/bin TERM=tmux-256color HOME=/tmp LANG=C.UTF-8 PS1='$ ' "
                "bash --norc --noprofile -i");
  ASSERT_TRUE(pane.wait_for("$")) << pane.last_capture();
  pane.send_literal("cd " + shell_quote(samples_dir()) + " && " + shell_quote(reader_binary()) + " TOUR.HTX\r");
  ASSERT_TRUE(pane.wait_for("Welcome to the reader")) << pane.last_capture();
  pane.send_keys("C-z");
  // The shell has the terminal, in its own modes: it echoes what is typed.
  ASSERT_TRUE(pane.wait_for("Stopped")) << pane.last_capture();
  EXPECT_EQ(pane.last_capture().find("Welcome to the reader"), std::string::npos) << pane.last_capture();
  pane.send_literal("echo shell-here\r");
  ASSERT_TRUE(pane.wait_for("shell-here\n")) << pane.last_capture();
  pane.send_literal("fg\r");
  ASSERT_TRUE(pane.wait_for("Welcome to the reader")) << pane.last_capture();
  // Keys reach the reader again.
  pane.send_keys("Tab Tab Enter");
  EXPECT_TRUE(pane.wait_for("This card is longer")) << pane.last_capture();
  pane.send_keys("M-x");
  pane.send_literal("echo status=$?\r");
  EXPECT_TRUE(pane.wait_for("status=0")) << pane.last_capture();
}

TEST(ReaderInATerminal, CtrlLDrawsTheWholeScreenAgain) {
  HTX_REQUIRE_TMUX();
  TmuxPane pane(tour_command());
  ASSERT_TRUE(pane.wait_for("Welcome to the reader")) << pane.last_capture();
  const std::string shown = pane.capture();
  // Something else writes over the terminal (a background job, say):
  // Ctrl-L puts the reader's screen back.
  std::ofstream(pane.show("#{pane_tty}")) << "\x1b[5;5HSCRIBBLE" << std::flush;
  ASSERT_TRUE(pane.wait_for("SCRIBBLE")) << pane.last_capture();
  pane.send_keys("C-l");
  EXPECT_TRUE(eventually([&] { return pane.capture() == shown; })) << pane.capture();
}

}  // namespace
}  // namespace htx::test
