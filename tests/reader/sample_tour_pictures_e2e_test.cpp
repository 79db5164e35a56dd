// The tour's picture chapter read by the real reader, headless, in the
// folder the build made it in (with its pictures, ANSI screen and
// animation): the PCX and GIF pictures shown as ImageMagick reads them,
// with the boxes and text over them; hotspots followed by click and by key;
// the ANSI screen and its hotspot; the animation stopped by a key and the
// card drawn again; the tune.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/magick.h"
#include "support/golden.h"
#include "support/png_reading.h"
#include "support/run_reader.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace htx::test {
namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool has_fact(const std::string& dump, const std::string& fact) {
  return dump.find("\n" + fact + "\n") != std::string::npos;
}

struct Box {
  int x0, y0, x1, y1;
  bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Every pixel of the screen's PNG outside `boxes` is the picture's as
// ImageMagick reads it (its colour through the DAC's 6 bits); inside a box
// the box's colour shows wherever no text was drawn.
void expect_picture_shown(const std::string& png, const std::string& picture,
                          const std::vector<Box>& boxes, const TempDir& dir) {
  int w = 0, h = 0;
  const std::vector<uint8_t> rgb = read_png_rgb(png, w, h);
  const auto magick = magick_read_indexed(picture, dir.file("magick.miff"));
  ASSERT_TRUE(magick) << picture;
  ASSERT_EQ(w, magick->width);
  ASSERT_EQ(h, magick->height);
  auto shown = [](uint8_t v) { return uint8_t(((v >> 2) << 2) | (v >> 6)); };
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool boxed = false;
      for (const Box& b : boxes) boxed = boxed || b.holds(x, y);
      if (boxed) continue;
      const auto& c = magick->colormap[magick->indices[size_t(y) * w + x]];
      const uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      if (p[0] != shown(c[0]) || p[1] != shown(c[1]) || p[2] != shown(c[2])) ++differing;
    }
  EXPECT_EQ(differing, 0) << picture;
}

TEST(SampleTourPictures, ChapterWalkedByClicksAndKeys) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  // Card 20 is the chapter; its links: the PCX, the GIF, the ANSI screen,
  // the animation, the tune.
  const std::string script =
      "dump:" + d + "chapter "
      "Enter wait:1 dump:" + d + "pcx "
      "click:90,130 wait:1 dump:" + d + "gif "       // the house
      "\"p\" wait:1 dump:" + d + "pcx_by_key "
      "\"b\" wait:1 dump:" + d + "back "
      "Tab Tab Enter wait:1 dump:" + d + "ansi "
      "click:35,19 wait:1 dump:" + d + "from_ansi "  // its Back button
      "Tab Tab Tab Enter wait:2 dump:" + d + "animation "
      "Space wait:1 dump:" + d + "after_animation ";
  const ReaderRun run = run_reader({"TOUR.HTX", "1-21"}, script, samples_dir());
  EXPECT_EQ(run.status, 0) << run.output;

  expect_screen_matches_golden(read_text(d + "chapter"), "reader", "SampleTourPictures_Chapter");

  const std::string pcx = read_text(d + "pcx");
  EXPECT_TRUE(has_fact(pcx, "mode 19")) << pcx;
  EXPECT_EQ(line_of(pcx, 2), "  A PCX picture, 320 x 200, 16 colours  ");
  EXPECT_EQ(line_of(pcx, 21), "                                Back    ");
  // The boxes: cells 1..39 x 1..4 and 30..38 x 20..22, drawn in black and
  // white over the picture, with the text in them.
  expect_picture_shown(d + "pcx.png", samples_dir() + "/TOURPICT.PCX", {{8, 8, 312, 32}, {240, 160, 304, 176}},
                       dir);

  const std::string gif = read_text(d + "gif");
  EXPECT_TRUE(has_fact(gif, "mode 18")) << gif;
  EXPECT_NE(line_of(gif, 2).find("A GIF picture, 640 x 480: a map."), std::string::npos) << gif;
  expect_picture_shown(d + "gif.png", samples_dir() + "/TOURMAP.GIF", {{16, 16, 432, 64}, {544, 416, 608, 448}},
                       dir);

  EXPECT_EQ(read_text(d + "pcx_by_key"), pcx);  // P: back to the PCX picture
  // B: the chapter again, as it was first drawn.
  expect_screen_matches_golden(read_text(d + "back"), "reader", "SampleTourPictures_Chapter");

  const std::string ansi = read_text(d + "ansi");
  expect_screen_matches_golden(ansi, "reader", "SampleTourPictures_AnsiScreen");
  expect_screen_matches_golden(read_text(d + "from_ansi"), "reader", "SampleTourPictures_Chapter");

  // A frame of the animation: the night sky's black corner and the ball's
  // rainbow.
  const std::string animation = read_text(d + "animation");
  EXPECT_TRUE(has_fact(animation, "mode 19")) << animation;
  int w = 0, h = 0;
  const std::vector<uint8_t> frame = read_png_rgb(d + "animation.png", w, h);
  ASSERT_EQ(w * h, 320 * 200);
  EXPECT_EQ(frame[0] + frame[1] + frame[2], 0);
  std::set<std::array<uint8_t, 3>> colours;
  for (size_t i = 0; i + 2 < frame.size(); i += 3) colours.insert({frame[i], frame[i + 1], frame[i + 2]});
  EXPECT_GT(colours.size(), 60u);
  // Stopped by Space: the chapter drawn again with its animation link
  // still selected.
  expect_screen_matches_golden(read_text(d + "after_animation"), "reader",
                               "SampleTourPictures_AfterAnimation");
}

TEST(SampleTourPictures, ReachedFromTheTourAndTheTunePlays) {
  TempDir dir;
  // Alt-N on the scripts card, the last of the tour before it.
  const ReaderRun next = run_reader({"TOUR.HTX", "1-16"}, "Alt-N", samples_dir());
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_NE(next.dump.find("Pictures, an animation and a tune"), std::string::npos) << next.dump;
  // The end of the tour's text cards links to it (its third link); the
  // chapter's fifth link plays the tune in the foreground.
  const ReaderRun run = run_reader({"--sound-log", dir.file("tune.log"), "TOUR.HTX", "1-9"},
                                   "Tab Tab Enter Tab Tab Tab Tab Enter wait:200", samples_dir());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.dump.find("Pictures, an animation and a tune"), std::string::npos) << run.dump;
  std::istringstream log(read_text(dir.file("tune.log")));
  std::vector<int> notes;
  for (std::string tick, hz, ms; log >> tick >> hz >> ms;)
    if (hz != "0") notes.push_back(std::stoi(hz));
  // T150 L8 O4: C D E F G4 E C4, a rest, G, then the C above.
  EXPECT_EQ(notes, (std::vector<int>{262, 294, 330, 349, 392, 330, 262, 392, 523}));
}

// The menu and the dialogs it opens come up on the text screen over a
// picture; when they close the picture is drawn again (the picture alone,
// its boxes and text are the card's list's to draw) and its hotspots still
// answer. A search that finds a place leaves the picture for that card,
// and Backspace comes back to the picture whole.
TEST(SampleTourPictures, MenusAndDialogsOverAPictureUseTheTextScreen) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  const std::string script = "Esc dump:" + d + "menu \"rs\" dump:" + d + "dialog Esc wait:1 dump:" + d +
                             "repainted \"b\" wait:1";
  const ReaderRun run = run_reader({"TOUR.HTX", "1-22"}, script, samples_dir());
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string menu = read_text(d + "menu");
  EXPECT_TRUE(has_fact(menu, "mode 3")) << menu;
  EXPECT_NE(line_of(menu, 0).find("File  Read  Options"), std::string::npos) << menu;
  const std::string dialog = read_text(d + "dialog");
  EXPECT_TRUE(has_fact(dialog, "mode 3")) << dialog;
  EXPECT_NE(dialog.find("Keyword:"), std::string::npos) << dialog;
  const std::string repainted = read_text(d + "repainted");
  EXPECT_TRUE(has_fact(repainted, "mode 19")) << repainted;
  EXPECT_EQ(line_of(repainted, 2), std::string(40, ' '));
  expect_picture_shown(d + "repainted.png", samples_dir() + "/TOURPICT.PCX", {}, dir);
  EXPECT_NE(run.dump.find("Pictures, an animation and a tune"), std::string::npos) << run.dump;

  const ReaderRun found = run_reader(
      {"TOUR.HTX", "1-22"}, "Esc \"rs\" \"fruit\" Enter wait:1 dump:" + d + "hit Backspace wait:1", samples_dir());
  EXPECT_EQ(found.status, 0) << found.output;
  const std::string hit = read_text(d + "hit");
  EXPECT_TRUE(has_fact(hit, "mode 3")) << hit;
  EXPECT_NE(hit.find("A fruit, as good as any other."), std::string::npos) << hit;
  EXPECT_TRUE(has_fact(found.dump, "mode 19")) << found.dump;
  EXPECT_EQ(line_of(found.dump, 2), "  A PCX picture, 320 x 200, 16 colours  ");
}

}  // namespace
}  // namespace htx::test
