// Screenshots of headless runs: the screen as the window draws it at scale
// 1 (text with the console font in the dump's colours, graphics pages as
// the dump's own picture), taken where the script says and when the dump
// is; and the one-line errors of a font or a window that cannot be had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "kit/pcx_writer.h"
#include "platform/kit/font.h"
#include "platform/pc/cp437.h"
#include "support/png_reading.h"
#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"
#include "support/xvfb.h"

namespace htx::test {
namespace {

struct Png {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  std::array<uint8_t, 3> at(int x, int y) const {
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Png read_png(const std::string& path) {
  Png p;
  p.rgb = read_png_rgb(path, p.width, p.height);
  return p;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The VGA's sixteen text colours, written out independently of the program.
std::array<uint8_t, 3> vga(int index) {
  static const uint32_t kColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  const uint32_t c = kColours[index & 15];
  return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
}

class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("TOUR.HTX", file_bytes(std::string(HTX_BINARY_DIR) + "/samples/TOUR.HTX"));
  }
  TempDir dir;
};

TEST_F(Screenshots, TextScreenIsTheConsoleFontInTheDumpsColours) {
  const ReaderRun run = run_reader({"--screenshot", dir.file("shot.png"), "TOUR.HTX"}, "Tab", dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const Png shot = read_png(dir.file("shot.png"));
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 400);
  const kit::GlyphTable* font = kit::console_fonts().table(16);
  ASSERT_NE(font, nullptr);
  // Every cell of the dump, drawn by hand from its character and attribute
  // (the tour shows no blinking cells and no cursor).
  const std::vector<std::string> dump = lines_of(run.dump);
  ASSERT_GE(dump.size(), 51u);
  int wrong = 0;
  for (int row = 0; row < 25; ++row) {
    const std::string chars = pc::utf8_to_cp437(dump[size_t(row)]);
    for (int col = 0; col < 80; ++col) {
      const int attr = std::stoi(dump[size_t(26 + row)].substr(size_t(col) * 2, 2), nullptr, 16);
      const uint8_t* glyph = font->glyph(uint8_t(chars[size_t(col)]));
      for (int r = 0; r < 16; ++r)
        for (int b = 0; b < 8; ++b) {
          const bool set = glyph[r] & (0x80 >> b);
          if (shot.at(col * 8 + b, row * 16 + r) != vga(set ? attr & 15 : attr >> 4)) ++wrong;
        }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Screenshots, ScriptTokenTakesOneThereAndTheOptionWhenTheDumpIsWritten) {
  const ReaderRun run = run_reader(
      {"--screenshot", dir.file("end.png"), "TOUR.HTX"},
      "screenshot:" + dir.file("first.png") + " Tab Tab screenshot:" + dir.file("later.png"),
      dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_GT(differing_pixels(dir.file("first.png"), dir.file("later.png")), 0);
  EXPECT_EQ(differing_pixels(dir.file("later.png"), dir.file("end.png")), 0);
}

TEST_F(Screenshots, GraphicsScreenIsTheDumpsOwnPicture) {
  dir.write("PIC.PCX", write_pcx(pcx_test_pattern(64, 40, 1, 4)));
  const std::string source =
      "document PICS\nstart 1 1\ntopic 1\ncard 0\n  line \"Home\"\ncard 1 picture\n"
      "  content plain\n  GRAPHIC format=2 mode=18 \"PIC.PCX\" 100 50\n"
      "  GTEXT cells colour=14 10 8 \"Hello\"\n";
  std::string error;
  ASSERT_TRUE(build_source(source, dir.path(), error)) << error;
  const ReaderRun run = run_reader({"--screenshot", dir.file("shot.png"), "PICS.HTX"},
                                   "dump:" + dir.file("pic.dump") + " wait:1", dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(read_png(dir.file("shot.png")).height, 480);
  EXPECT_EQ(differing_pixels(dir.file("shot.png"), dir.file("pic.dump.png")), 0);
}

TEST_F(Screenshots, FontOptionDrawsTextWithThatFont) {
  const std::string font = "/usr/share/consolefonts/cp850-8x8.psf.gz";
  const ReaderRun run = run_reader({"--font", font, "--screenshot", dir.file("shot.png"), "TOUR.HTX"},
                                   "", dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const Png shot = read_png(dir.file("shot.png"));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 200);  // 25 rows of 8
}

TEST_F(Screenshots, AFontThatCannotBeReadIsOneLineAndStatusTwo) {
  for (const std::string& font : {dir.file("missing.psf"), dir.write("bad.psf", "not a font")}) {
    SCOPED_TRACE(font);
    const ReaderRun run = run_reader({"--font", font, "--screenshot", dir.file("shot.png"), "TOUR.HTX"},
                                     "", dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("cannot read the font " + font), std::string::npos) << run.output;
  }
}

// The environment without a display for one run.
class NoDisplay {
 public:
  NoDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      const char* v = std::getenv(name);
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
  }
  ~NoDisplay() {
    for (const auto& [name, value] : saved_)
      if (value) setenv(name.c_str(), value->c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(Screenshots, NoWindowWithoutADisplayIsOneLineAndStatusTwo) {
  NoDisplay none;
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--window", "TOUR.HTX"},
       "reader: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
      // Neither a terminal (the test's pipes) nor a display.
      {{"TOUR.HTX"},
       "reader: standard input and output are not a terminal and there is no display (use "
       "--headless --keys FILE to run without either)\n"},
  };
  for (const auto& c : cases) {
    const ReaderRun run = run_reader_raw(c.args, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, c.message);
  }
}

}  // namespace
}  // namespace htx::test
