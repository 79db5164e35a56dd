// A failed start in a real terminal (tmux, an 80 x 25 pane): the box names
// the document as the user typed it, and once Enter has closed it and the
// terminal is the shell's again, the same message stays there as one line.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "support/tmux_pane.h"

namespace htx::test {
namespace {

TEST(ReaderTerminal, StartErrorStaysInTheShellAfterTheScreenIsRestored) {
  HTX_REQUIRE_TMUX();
  TempDir temp;
  temp.make_dir("books");
  const std::string reader = std::string(HTX_BINARY_DIR) + "/reader/reader";
  TmuxPane pane("cd " + shell_quote(temp.path()) + " && " + shell_quote(reader) + " books/manual; echo EXIT=$?");
  ASSERT_TRUE(pane.wait_for("Unable to find books/manual.htx")) << pane.last_capture();
  pane.send_keys("Enter");
  ASSERT_TRUE(eventually([&] { return pane.capture_with_history().find("EXIT=") != std::string::npos; }))
      << pane.capture_with_history();
  const std::string shell = pane.capture_with_history();
  EXPECT_NE(shell.find("reader: Unable to find books/manual.htx\nEXIT=4"), std::string::npos) << shell;
  // The box itself is gone with the reader's screen.
  EXPECT_EQ(shell.find("Okay"), std::string::npos) << shell;
}

}  // namespace
}  // namespace htx::test
