// Marking, copying and printing as a user does it in a real terminal
// (tmux, which reports no lone Shift): Shift+Down marks from the selected
// link, Ctrl-C copies the block through OSC 52 into tmux's buffer, and the
// card goes to a print file typed into the print dialog.
#include <gtest/gtest.h>

#include <string>

#include "support/source_document.h"
#include "support/temp_dir.h"
#include "support/tmux_pane.h"

namespace htx::test {
namespace {

TEST(MarkingTerminal, ShiftDownMarksCtrlCCopiesAndTheCardPrintsToAFile) {
  HTX_REQUIRE_TMUX();
  TempDir dir;
  std::string error;
  ASSERT_TRUE(build_source("document TERM\ntopic 1\ncard 0\n"
                           "  line \"Hello {door 1 1|the link} world\"\n"
                           "  line \"Second line of text\"\n"
                           "card 1\n  line \"Other\"\n",
                           dir.path(), error, dir.path()))
      << error;
  const std::string reader = std::string(HTX_BINARY_DIR) + "/reader/reader";
  TmuxPane pane("cd " + shell_quote(dir.path()) + " && LANG=C.UTF-8 " + shell_quote(reader) +
                " --printer " + shell_quote(dir.file("printer.out")) + " TERM.HTX; echo EXIT=$?");
  pane.tmux("set -g set-clipboard on");
  ASSERT_TRUE(pane.wait_for("Second line of text")) << pane.last_capture();

  // The block starts at the selected link; the key without Shift (Ctrl-C)
  // fixes it and copies it.
  pane.send_keys("S-Down");
  pane.send_keys("C-c");
  std::string copied;
  EXPECT_TRUE(eventually([&] {
    copied = pane.tmux("show-buffer");
    return copied == "the link world\nSecond\n";
  })) << copied;

  // The whole card to a print file: the target group is four items back
  // from F5:Print, D chooses the disk file and its name is typed.
  pane.send_keys("M-p");
  ASSERT_TRUE(pane.wait_for("Print to disk file")) << pane.last_capture();
  pane.send_keys("BTab BTab BTab BTab d");
  pane.send_literal("card.txt");
  pane.send_keys("Enter");
  ASSERT_TRUE(pane.wait_for("CARD.TXT")) << pane.last_capture();
  pane.send_keys("F5");
  const std::string card = "Hello the link world\r\nSecond line of text\r\n";
  EXPECT_TRUE(eventually([&] { return dir.exists("CARD.TXT") && dir.read("CARD.TXT") == card; }))
      << (dir.exists("CARD.TXT") ? dir.read("CARD.TXT") : "no CARD.TXT");

  pane.send_keys("M-x");
  EXPECT_TRUE(eventually([&] { return pane.capture_with_history().find("EXIT=0") != std::string::npos; }))
      << pane.capture_with_history();
}

}  // namespace
}  // namespace htx::test
