// A picture card in a real terminal (tmux): the reader enters it from a
// text card, shows the text written over the picture, follows a hotspot by
// its key back to the text card, and ends with Alt-X.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "kit/pcx_writer.h"
#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"
#include "support/tmux_pane.h"

namespace htx::test {
namespace {

// PICS.HTX in `dir`: a start card whose link leads to a picture card of
// `records` over PIC.PCX, a width x height test pattern.
bool build_picture_document(const TempDir& dir, int width, int height, const std::string& records) {
  dir.write("PIC.PCX", write_pcx(pcx_test_pattern(width, height, 8, 1)));
  const std::string source =
      "document PICS\n"
      "topic 1\n"
      "card 0\n"
      "  title \"Start\"\n"
      "  line \"Start here: {door 1 1|the picture}\"\n"
      "card 1 picture\n"
      "  content plain\n" +
      records;
  std::string error;
  const bool built = build_source(source, dir.path(), error);
  EXPECT_TRUE(built) << error;
  return built;
}

TEST(PictureTerminal, PictureCardShowsItsTextAndItsHotspotKeyLeadsBack) {
  HTX_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_TRUE(build_picture_document(dir, 32, 20,
                                     "  GRAPHIC format=2 mode=19 \"PIC.PCX\" 10 10\n"
                                     "  GTEXT cells colour=15 2 20 \"On the picture: B goes back\"\n"
                                     "  HOTSPOT target 1 0 key B width=320 height=200 shapes=1 03 0000 0000 "
                                     "0010 0000 0000 0010\n"));

  TmuxPane pane("cd " + shell_quote(dir.path()) + " && LANG=C.UTF-8 " + shell_quote(reader_binary()) +
                " PICS.HTX; echo EXIT=$?");
  ASSERT_TRUE(pane.wait_for("Start here")) << pane.last_capture();
  pane.send_keys("Enter");
  ASSERT_TRUE(pane.wait_for("On the picture: B goes back")) << pane.last_capture();
  EXPECT_EQ(pane.last_capture().find("Start here"), std::string::npos) << pane.last_capture();
  pane.send_keys("b");
  ASSERT_TRUE(pane.wait_for("Start here")) << pane.last_capture();
  EXPECT_EQ(pane.last_capture().find("On the picture"), std::string::npos) << pane.last_capture();
  pane.send_keys("M-x");
  // The shell's words go above the screen the reader gives back.
  EXPECT_TRUE(eventually([&] { return pane.capture_with_history().find("EXIT=0") != std::string::npos; }))
      << pane.capture_with_history();
}

// The picture itself as a mosaic of coloured symbols (what a user over SSH
// sees), a click on it mapped to the picture's pixels so the hotspot
// under it is followed, a click beside it ignored, and the text card drawn
// whole again afterwards, with nothing of the picture left.
TEST(PictureTerminal, SymbolsShowThePictureAndAClickOnItFollowsTheHotspot) {
  HTX_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_TRUE(build_picture_document(dir, 320, 200,
                                     "  GRAPHIC format=2 mode=19 \"PIC.PCX\" 0 0\n"
                                     "  GTEXT cells colour=15 2 20 \"Click the right half\"\n"
                                     "  HOTSPOT target 1 0 width=320 height=200 shapes=1 04 00A0 0000 013F "
                                     "0000 013F 00C7 00A0 00C7\n"));

  TmuxPane pane("cd " + shell_quote(dir.path()) + " && LANG=C.UTF-8 " + shell_quote(reader_binary()) +
                " --pictures symbols PICS.HTX; echo EXIT=$?");
  ASSERT_TRUE(pane.wait_for("Start here")) << pane.last_capture();
  pane.send_keys("Enter");
  ASSERT_TRUE(pane.wait_for("Click the right half")) << pane.last_capture();
  // The 4:3 screen takes 66 x 25 cells of the 80 x 25 pane: almost every
  // one of them shows a symbol or a coloured ground.
  const std::string colours = pane.capture(true);
  EXPECT_NE(colours.find("[48;5;"), std::string::npos) << colours;
  size_t coloured_grounds = 0;
  for (size_t at = colours.find("[48;5;"); at != std::string::npos; at = colours.find("[48;5;", at + 1))
    ++coloured_grounds;
  EXPECT_GT(coloured_grounds, 100u);
  const std::string text = pane.capture();
  EXPECT_NE(text.find("\u2580"), std::string::npos);  // the mosaic's half blocks
  // A larger terminal: the picture is drawn again, larger (106 x 40 cells
  // of 120 x 40), its text still over it; then back to 80 x 25.
  pane.resize(120, 40);
  ASSERT_TRUE(eventually([&] {
    const std::string rows = pane.capture(true);
    size_t line_start = 0;
    for (int row = 0; row < 35 && line_start != std::string::npos; ++row)
      line_start = rows.find('\n', line_start + 1);
    return line_start != std::string::npos && rows.find("[48;5;", line_start) != std::string::npos &&
           pane.capture().find("Click the right half") != std::string::npos;
  })) << pane.capture(true);
  pane.resize(80, 25);
  // Drawn again at 66 x 25: the text back on row 20 of the mode's 25.
  ASSERT_TRUE(eventually([&] {
    std::istringstream rows(pane.capture());
    std::string line;
    for (int row = 0; row <= 20; ++row) std::getline(rows, line);
    return line.find("Click the right half") != std::string::npos;
  })) << pane.capture();
  // Beside the picture (column 70): nothing happens.
  pane.send_literal("\x1b[<0;71;12M\x1b[<0;71;12m");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_NE(pane.capture().find("Click the right half"), std::string::npos);
  // The left half is not the hotspot either; the right half is.
  pane.send_literal("\x1b[<0;10;12M\x1b[<0;10;12m");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_NE(pane.capture().find("Click the right half"), std::string::npos);
  pane.send_literal("\x1b[<0;50;12M\x1b[<0;50;12m");
  ASSERT_TRUE(pane.wait_for("Start here")) << pane.last_capture();
  // Drawn whole: no symbol of the picture left anywhere.
  const std::string back = pane.capture();
  EXPECT_EQ(back.find("\u2580"), std::string::npos) << back;
  EXPECT_EQ(back.find("\u2584"), std::string::npos) << back;
  EXPECT_EQ(back.find("Click the right half"), std::string::npos) << back;
  pane.send_keys("M-x");
  EXPECT_TRUE(eventually([&] { return pane.capture_with_history().find("EXIT=0") != std::string::npos; }))
      << pane.capture_with_history();
}

}  // namespace
}  // namespace htx::test
