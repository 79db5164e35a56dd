// htxinspect --picture as an author runs it: a picture in, a PNG out with
// the reader's own decoding, and one clear line when the file is no picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/pcx_writer.h"
#include "support/png_reading.h"
#include "support/run_reader.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

const std::string kInspect = HTX_BINARY_DIR "/tools/htxinspect";

TEST(PictureConvert, WritesThePictureAsPngInDacColours) {
  TempDir dir;
  PcxPicture picture = pcx_test_pattern(21, 9, 1, 4);
  const std::string in = dir.write("planar.pcx", write_pcx(picture));
  const ReaderRun run = run_program_raw(kInspect, {"--picture", in, dir.file("out.png")});
  ASSERT_EQ(run.status, 0) << run.output;
  int w = 0, h = 0;
  const auto rgb = read_png_rgb(dir.file("out.png"), w, h);
  ASSERT_EQ(w, 21);
  ASSERT_EQ(h, 9);
  for (int i = 0; i < w * h; ++i) {
    const auto& colour = picture.palette[picture.indices[size_t(i)]];
    for (int c = 0; c < 3; ++c) {
      const int dac = colour[c] >> 2;
      ASSERT_EQ(rgb[size_t(i) * 3 + c], (dac << 2) | (dac >> 4)) << "pixel " << i;
    }
  }
}

TEST(PictureConvert, PixelRunsTakeTheirWidth) {
  TempDir dir;
  const std::string in = dir.write("runs.bin", std::string("\x0F\x05\x04\x05", 4));  // white, red
  ASSERT_EQ(run_program_raw(kInspect, {"--picture", in, dir.file("o.png"), "--runs", "5"}).status, 0);
  int w = 0, h = 0;
  const auto rgb = read_png_rgb(dir.file("o.png"), w, h);
  ASSERT_EQ(w, 5);
  ASSERT_EQ(h, 2);
  EXPECT_EQ(rgb[0], 170);  // the top row is the last run: red (VGA colour 4)
  EXPECT_EQ(rgb[5 * 3], 255);  // the bottom row the first: white
}

TEST(PictureConvert, FilesThatAreNoPictureAreNamed) {
  TempDir dir;
  const std::string in = dir.write("notes.txt", "just some text, not a picture");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"--picture", in, dir.file("o.png")}, 1, "notes.txt: not a picture the reader shows"},
      {{"--picture", dir.file("missing.pcx"), dir.file("o.png")}, 1, "missing.pcx: cannot be read"},
      {{"--picture", in}, 2, "usage: htxinspect --picture"},
  };
  for (const Case& c : cases) {
    const ReaderRun run = run_program_raw(kInspect, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  EXPECT_FALSE(dir.exists("o.png"));
}

}  // namespace
}  // namespace htx::test
