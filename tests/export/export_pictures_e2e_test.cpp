// Picture cards exported: only the drawing records run, a graphics screen
// becomes the PNG the reader's screen dump shows, its hotspots an image map,
// an ANSI screen coloured text with its hotspots as links; programs, boxes,
// music and waits are left to the reader and named in a note.
#include <gtest/gtest.h>

#include "kit/pcx_writer.h"
#include "support/export_site.h"
#include "support/png_reading.h"
#include "support/run_reader.h"

namespace htx::test {
namespace {

class PictureExport : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("PIC.PCX", write_pcx(pcx_test_pattern(64, 40, 1, 4)));
    dir.write("SCREEN.ANS", "\x1b[2J\x1b[1;31mRed\x1b[0m\r\n\x1b[5;10H\x1b[44;33mHere <&>");
    const std::string marker = dir.file("ran");
    document = build_source_document(dir, R"(document PICS
start 1 1
topic 1
card 0
  title "Home"
  line "Back home"
card 1 picture
  title "Picture"
  content compressed
  RUN "/usr/bin/touch" ")" + marker + R"("
  GRAPHIC format=2 mode=18 "PIC.PCX" 100 50
  GBOX cells colour=4 10 20 5 1
  GTEXT cells colour=14 10 8 "Hello" "there"
  PLAY "CDE"
  HOTSPOT target 1 0 shapes=1 x=100 y=50 04 0064 0032 00A3 0032 00A3 0059 0064 0059
  HOTSPOT shapes=1 x=200 y=50 03 00C8 0032 00FA 0032 00C8 0064
  TEXT 8 20 14 60 frame=1 okay "A box the reader shows when the hotspot is clicked"
  WAITFOR 0
  STOP
card 2 picture
  title "Text screen"
  content plain
  ANSI blink=0 "SCREEN.ANS"
  HOTSPOT ansi target 1 0 key H width=80 height=25 shapes=1 x=9 y=4 09040C04
card 3 picture
  title "Only a jump"
  content plain
  JUMP 1 0
)");
    ASSERT_FALSE(document.empty());
    run = run_htxexport({document, dir.file("site")});
  }

  TempDir dir;
  std::string document;
  CommandRun run;
};

TEST_F(PictureExport, GraphicsScreenIsThePngTheReaderShows) {
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(dir.exists("site/topic-1/card-2.png"));
  const CommandRun reader = run_command(reader_binary(), {"--headless", "--dump", dir.file("reader.dump"), "--programs",
                                                          "no", document, "1-2"},
                                        30, dir.path());
  ASSERT_TRUE(dir.exists("reader.dump.png")) << reader.err << reader.out;
  int w = 0, h = 0, rw = 0, rh = 0;
  const std::vector<uint8_t> ours = read_png_rgb(dir.file("site/topic-1/card-2.png"), w, h);
  const std::vector<uint8_t> theirs = read_png_rgb(dir.file("reader.dump.png"), rw, rh);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  ASSERT_EQ(rw, w);
  ASSERT_EQ(rh, h);
  // The reader marks its first hotspot on the picture; everything else is
  // the same pixels.
  size_t differ = 0;
  for (size_t i = 0; i < ours.size(); ++i) differ += ours[i] != theirs[i];
  EXPECT_LT(differ, 3u * 32 * 32) << "pixels unlike the reader's screen";
  EXPECT_FALSE(dir.exists("ran")) << "the export ran a program";
}

TEST_F(PictureExport, HotspotsAreAnImageMapAndWhatOnlyTheReaderDoesIsANote) {
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = read_text_file(dir.file("site/topic-1/card-2.html"));
  EXPECT_NE(page.find("<img class=\"picture\" src=\"topic-1/card-2.png\" width=\"640\" height=\"480\" alt=\"Picture\" "
                      "usemap=\"#hotspots\">"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<area shape=\"poly\" coords=\"100,50,163,50,163,89,100,89\" href=\"topic-1/card-1.html\""),
            std::string::npos)
      << page;
  // A hotspot with a body of records leads nowhere a page can go.
  EXPECT_NE(page.find("<area shape=\"poly\" coords=\"200,50,250,50,200,100\" nohref"), std::string::npos) << page;
  EXPECT_NE(page.find("also runs PLAY and RUN, which a web page cannot"), std::string::npos) << page;
  const std::string jump = read_text_file(dir.file("site/topic-1/card-4.html"));
  EXPECT_NE(jump.find("leads on to <a href=\"topic-1/card-1.html\">card 1-1</a>"), std::string::npos) << jump;
}

TEST_F(PictureExport, AnsiScreenIsColouredTextWithItsHotspotsAsLinks) {
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = read_text_file(dir.file("site/topic-1/card-3.html"));
  const std::vector<std::string> rows = pre_rows(page, "<pre class=\"screen ansi\"");
  const std::vector<std::string> screen = reader_screen(document, "1-3");
  ASSERT_EQ(rows.size(), 25u);
  ASSERT_EQ(screen.size(), 25u);
  for (size_t r = 0; r < 25; ++r) EXPECT_EQ(rows[r], screen[r]) << "row " << r;
  EXPECT_NE(page.find("<span class=\"a0C\">Red</span>"), std::string::npos) << page;
  EXPECT_NE(page.find("<a href=\"topic-1/card-1.html\"><span class=\"a16\">Here</span></a>"), std::string::npos) << page;
  EXPECT_NE(page.find("&lt;&amp;&gt;"), std::string::npos);
}

// An ANSI screen's rows are text in the text form, as they read.
TEST_F(PictureExport, TextFormListsWhereAPictureLeadsAndWhatAnAnsiScreenSays) {
  const CommandRun text = run_htxexport({document, dir.file("text"), "--text"});
  ASSERT_EQ(text.status, 0) << text.err;
  const std::string file = read_text_file(dir.file("text/PICS.txt"));
  EXPECT_NE(file.find("## 1-2 Picture\n\n(picture)\n[hotspot -> 1-1]\n\n"), std::string::npos) << file;
  EXPECT_NE(file.find("## 1-4 Only a jump\n\n(picture)\n[-> 1-1]\n\n"), std::string::npos) << file;
  EXPECT_NE(file.find("## 1-3 Text screen\n\n(picture)\nRed\n\n\n\n         Here <&>\n[hotspot -> 1-1]\n\n"),
            std::string::npos)
      << file;
  EXPECT_FALSE(dir.exists("ran"));
}

}  // namespace
}  // namespace htx::test
