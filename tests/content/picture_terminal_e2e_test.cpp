// A picture card in a real terminal (tmux): the reader enters it from a
// text card, shows the text written over the picture, follows a hotspot by
// its key back to the text card, and ends with Alt-X.
#include <gtest/gtest.h>

#include <string>

#include "kit/pcx_writer.h"
#include "support/run_reader.h"
#include "support/temp_dir.h"
#include "support/tmux_pane.h"
#include "tools/builder/document_writer.h"
#include "tools/builder/source_parser.h"

namespace htx::test {
namespace {

TEST(PictureTerminal, PictureCardShowsItsTextAndItsHotspotKeyLeadsBack) {
  HTX_REQUIRE_TMUX();
  TempDir dir;
  dir.write("PIC.PCX", write_pcx(pcx_test_pattern(32, 20, 8, 1)));
  const std::string source =
      "document PICS\n"
      "topic 1\n"
      "card 0\n"
      "  title \"Start\"\n"
      "  line \"Start here: {door 1 1|the picture}\"\n"
      "card 1 picture\n"
      "  content plain\n"
      "  GRAPHIC format=2 mode=19 \"PIC.PCX\" 10 10\n"
      "  GTEXT cells colour=15 2 20 \"On the picture: B goes back\"\n"
      "  HOTSPOT target 1 0 key B width=320 height=200 shapes=1 03 0000 0000 0010 0000 0000 0010\n";
  build::DocumentPlan plan;
  build::BuiltDocument built;
  std::string error;
  ASSERT_TRUE(build::parse_document_source(source, dir.path(), plan, error)) << error;
  ASSERT_TRUE(build::build_document(plan, built, error)) << error;
  ASSERT_TRUE(build::write_document_files(plan, built, dir.path(), "", error)) << error;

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

}  // namespace
}  // namespace htx::test
