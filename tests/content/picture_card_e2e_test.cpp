// A picture card as a user meets it, headless: the reader draws the picture
// with a box and text over it, the dump shows the text cells and the PNG
// beside it the pixels, a click on the hotspot goes to a text card, and the
// screen is the text screen again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kit/pcx_writer.h"
#include "support/picture_documents.h"
#include "support/png_reading.h"
#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace htx::test {
namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::vector<uint8_t> read_png(const std::string& path, int& w, int& h) {
  return read_png_rgb(path, w, h);
}

// A DAC value shown in 8 bits, from a picture file's 8-bit channel.
int shown(int eight_bit) {
  const int dac = eight_bit >> 2;
  return (dac << 2) | (dac >> 4);
}

class PictureCardRun : public ::testing::Test {
 protected:
  void SetUp() override {
    picture = pcx_test_pattern(64, 40, 1, 4);
    dir.write("PIC.PCX", write_pcx(picture));
    const std::string source = home_and_picture_source(
        "  GBOX cells colour=4 10 20 5 1\n"
        "  GTEXT cells colour=14 10 8 \"Hello\" \"there\"\n");
    std::string error;
    ASSERT_TRUE(build_source(source, dir.path(), error)) << error;
  }

  TempDir dir;
  PcxPicture picture;
};

TEST_F(PictureCardRun, PictureBoxAndTextAreShownThenAHotspotLeadsBackToText) {
  const ReaderRun run = run_reader({"PICS.HTX"}, "dump:" + dir.file("pic.dump") + " click:120,60 wait:1\n",
                                   dir.path());
  EXPECT_EQ(run.status, 0) << run.output;

  // The picture screen: the mode's 30 rows of 80 cells, the text over it.
  const auto pic = lines_of(dir.read("pic.dump"));
  ASSERT_EQ(pic.size(), 30u + 1 + 30 + 1 + 7) << dir.read("pic.dump");
  EXPECT_EQ(pic[8].substr(10, 5), "Hello");
  EXPECT_EQ(pic[9].substr(10, 5), "there");
  EXPECT_EQ(pic[8].substr(0, 10), std::string(10, ' '));
  EXPECT_EQ(pic[31 + 8].substr(20, 10), "0E0E0E0E0E");
  EXPECT_EQ(pic[31 + 8].substr(0, 20), std::string(20, '0'));
  EXPECT_EQ(pic[62], "mode 18");
  EXPECT_EQ(pic[63], "cursor hidden");
  EXPECT_EQ(pic[65], "blink off");
  EXPECT_EQ(pic[66], "page 0");
  EXPECT_EQ(pic[67], "size 640 480");
  EXPECT_EQ(pic[68], "cells 80 30");

  int w = 0, h = 0;
  const auto rgb = read_png(dir.file("pic.dump.png"), w, h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  auto at = [&](int x, int y) {
    const size_t i = (size_t(y) * 640 + x) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
  int wrong = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) {
      const auto& c = picture.palette[picture.indices[size_t(y) * 64 + x]];
      if (!(at(100 + x, 50 + y) == Rgb{shown(c[0]), shown(c[1]), shown(c[2])})) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "picture pixels not as the file has them";
  // The picture brought its colours: the blank screen around it shows
  // colour 0 and the box colour 4 of the picture's palette.
  auto colour = [&](int index) {
    const auto& c = picture.palette[size_t(index)];
    return Rgb{shown(c[0]), shown(c[1]), shown(c[2])};
  };
  EXPECT_EQ(at(99, 50), colour(0));
  EXPECT_EQ(at(80, 320), colour(4));    // the box: column 10 is x 80, row 20 y 320
  EXPECT_EQ(at(120, 336), colour(4));   // its far corner is included
  EXPECT_EQ(at(121, 336), colour(0));

  // The click went to the text card, on the text screen.
  const auto text = lines_of(run.dump);
  ASSERT_GE(text.size(), 53u) << run.dump;
  EXPECT_NE(run.dump.find("Back home"), std::string::npos) << run.dump;
  EXPECT_EQ(text[52], "mode 3");
  EXPECT_FALSE(dir.exists(std::string("reader.dump.png"))) << "a text screen has no PNG";
}

// A picture card that cannot be shown: the reader goes back to the card it
// came from (the file's message when the picture is missing, a beep when
// the display lacks the mode) and reading goes on; only a first card that
// cannot be shown ends the run, naming the file.
TEST(PictureCardNotShown, TheReaderGoesBackToTheCardItCameFrom) {
  TempDir dir;
  dir.write("PIC.PCX", write_pcx(pcx_test_pattern(32, 20, 8, 1)));
  const std::string source =
      "document PICS\n"
      "topic 1\n"
      "card 0\n"
      "  title \"Start\"\n"
      "  line \"{door 1 1|A lost picture} {door 1 2|A 256-colour picture}\"\n"
      "card 1 picture\n"
      "  exit 1 70\n"
      "  content plain\n"
      "  GRAPHIC format=2 mode=19 \"LOST.PCX\" 0 0\n"
      "card 2 picture\n"
      "  content plain\n"
      "  GRAPHIC format=2 mode=19 \"PIC.PCX\" 0 0\n"
      "card 3\n"
      "  title \"The exit event's card\"\n"
      "  line \"Only a shown card's exit event runs\"\n"
      "action-block plain\n"
      "  list 1 70\n"
      "    JUMP 1 3\n";
  std::string error;
  ASSERT_TRUE(build_source(source, dir.path(), error)) << error;

  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    std::string shown;  // on the screen at the end
    int beeps;
  };
  const Case cases[] = {
      // The message box over the card left, which is whole again after it.
      {"MissingFile", {"PICS.HTX"}, "Enter wait:1", "Unable to find LOST.PCX", 0},
      {"MissingFileBoxClosed", {"PICS.HTX"}, "Enter wait:1 Enter Tab", "A lost picture", 0},
      // An EGA has no mode 19: back with a beep, the selection where it was.
      {"ModeTheDisplayLacks", {"--display", "ega", "PICS.HTX"}, "Tab Enter wait:1", "A 256-colour picture", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReaderRun run = run_reader(c.args, c.script, dir.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.dump.find(c.shown), std::string::npos) << run.dump;
    EXPECT_EQ(run.dump.find("exit event"), std::string::npos) << run.dump;
    EXPECT_NE(run.dump.find("\nmode 3\n"), std::string::npos) << run.dump;
    EXPECT_NE(run.dump.find("\nbeeps " + std::to_string(c.beeps) + "\n"), std::string::npos) << run.dump;
  }
  // Going on reading afterwards: the other link still leads to its picture.
  const ReaderRun on = run_reader({"PICS.HTX"}, "Enter wait:1 Enter wait:1 Tab Enter wait:1", dir.path());
  EXPECT_NE(on.dump.find("\nmode 19\n"), std::string::npos) << on.dump;

  // The first card has nowhere to go back to: the run ends, naming the file.
  const ReaderRun first = run_reader({"PICS.HTX", "1-2"}, "", dir.path());
  EXPECT_EQ(first.status, 4) << first.output;
  EXPECT_NE(first.output.find("Unable to find"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("LOST.PCX"), std::string::npos) << first.output;
}


// Background music stops while a picture is read and faded in, and goes on
// afterwards where it was: the tones after the picture start later by the
// fade's ticks, the first one as before.
TEST(PictureCardMusic, BackgroundMusicWaitsWhileAPictureIsShown) {
  TempDir dir;
  dir.write("PIC.PCX", write_pcx(pcx_test_pattern(64, 40, 1, 4)));
  auto tone_ticks = [&](int delay) {
    const std::string source =
        "document TUNE\n"
        "start 1 0\n"
        "topic 1\n"
        "card 0 picture\n"
        "  title \"Picture\"\n"
        "  content plain\n"
        "  PLAY \"MBT120L4CDEFG$\"\n"
        "  SET MODE=16 DELAY=" + std::to_string(delay) + "\n"
        "  GRAPHIC format=2 mode=16 \"PIC.PCX\" 0 0\n";
    std::string error;
    EXPECT_TRUE(build_source(source, dir.path(), error)) << error;
    const ReaderRun run = run_reader({"--sound-log", dir.file("sound.log"), "TUNE.HTX"},
                                     "wait:200\n", dir.path());
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<int> ticks;
    for (const std::string& line : lines_of(dir.read("sound.log"))) {
      std::istringstream fields(line);
      int tick = 0, hz = 0;
      if (fields >> tick >> hz && hz != 0) ticks.push_back(tick);
    }
    return ticks;
  };
  const std::vector<int> direct = tone_ticks(0);
  const std::vector<int> faded = tone_ticks(4);
  ASSERT_EQ(direct.size(), 5u);
  ASSERT_EQ(faded.size(), 5u);
  EXPECT_EQ(faded[0], direct[0]);
  for (size_t i = 1; i < direct.size(); ++i)
    EXPECT_EQ(faded[i] - direct[i], 16 * 4) << i << ": " << direct[i] << " then " << faded[i];
}

}  // namespace
}  // namespace htx::test
