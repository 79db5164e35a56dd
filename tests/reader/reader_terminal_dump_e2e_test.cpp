// --dump with the terminal backend: the reader runs in a real terminal
// emulator (tmux, an 80 x 25 pane) and leaves the same dump a headless run
// would have left, written as the program ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "support/text_lines.h"
#include "support/tmux_pane.h"

namespace htx::test {
namespace {

TEST(ReaderTerminal, DumpIsWrittenAsTheProgramEnds) {
  HTX_REQUIRE_TMUX();
  TempDir temp;
  const std::string dump = temp.file("screen.dump");
  const std::string reader = std::string(HTX_BINARY_DIR) + "/reader/reader";
  TmuxPane pane("cd " + shell_quote(temp.path()) + " && " + shell_quote(reader) + " --dump " +
                shell_quote(dump) + "; echo EXIT=$?");
  // Something is drawn.
  std::string screen;
  ASSERT_TRUE(eventually([&] {
    screen = pane.capture_with_history();
    return screen.find_first_not_of(" \n") != std::string::npos;
  }));
  // No document in the directory: the message box, closed by Enter, ends
  // the run with its code.
  ASSERT_TRUE(eventually([&] {
    return pane.capture_with_history().find("Specify an HTX file created with Varkon") != std::string::npos;
  })) << pane.capture_with_history();
  pane.send_keys("Enter");
  ASSERT_TRUE(eventually([&] { return pane.capture_with_history().find("EXIT=") != std::string::npos; }))
      << pane.capture_with_history();
  EXPECT_NE(pane.capture_with_history().find("EXIT=7"), std::string::npos) << pane.capture_with_history();
  const std::vector<std::string> lines = lines_of(temp.read("screen.dump"));
  ASSERT_EQ(lines.size(), 56u);
  EXPECT_EQ(lines[52], "mode 3");
  EXPECT_EQ(lines[54], "beeps 0");
  EXPECT_EQ(lines[55], "blink off");
}

TEST(ReaderTerminal, DumpIsWrittenWhenTheProgramNeverTakesTheScreen) {
  HTX_REQUIRE_TMUX();
  TempDir temp;
  const std::string dump = temp.file("version.dump");
  const std::string reader = std::string(HTX_BINARY_DIR) + "/reader/reader";
  TmuxPane pane("cd " + shell_quote(temp.path()) + " && " + shell_quote(reader) + " --dump " +
                shell_quote(dump) + " /v; echo EXIT=$?");
  ASSERT_TRUE(eventually([&] { return pane.capture_with_history().find("EXIT=") != std::string::npos; }))
      << pane.capture_with_history();
  EXPECT_NE(pane.capture_with_history().find("EXIT=0"), std::string::npos) << pane.capture_with_history();
  const std::vector<std::string> lines = lines_of(temp.read("version.dump"));
  ASSERT_EQ(lines.size(), 56u);
  EXPECT_EQ(lines[52], "mode 3");
  EXPECT_EQ(lines[55], "blink on");
}

}  // namespace
}  // namespace htx::test
