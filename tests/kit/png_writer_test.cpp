#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/png_writer.h"
#include "support/png_reading.h"
#include "support/temp_dir.h"

namespace htx::kit {
namespace {

TEST(KitPng, WritesRgbWithDacChannelsWidenedToEightBits) {
  test::TempDir dir;
  Palette palette{};
  palette[1] = {63, 0, 32};
  palette[2] = {1, 2, 3};
  const std::vector<uint8_t> pixels = {0, 1, 2, 1, 1, 0};  // 3 x 2
  std::string error;
  const std::string path = dir.file("out.png");
  ASSERT_TRUE(write_png(path, pixels, 3, 2, palette, error)) << error;

  int width = 0, height = 0;
  const std::vector<uint8_t> rgb = test::read_png_rgb(path, width, height);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  const std::vector<uint8_t> expected = {0, 0, 0,   255, 0, 130, 4, 8, 12,
                                         255, 0, 130, 255, 0, 130, 0, 0, 0};
  EXPECT_EQ(rgb, expected);
}

TEST(KitPng, AnUnwritablePathIsReported) {
  test::TempDir dir;
  std::string error;
  const std::vector<uint8_t> pixels(4, 0);
  EXPECT_FALSE(write_png(dir.file("no/such/dir/out.png"), pixels, 2, 2, Palette{}, error));
  EXPECT_NE(error.find("out.png"), std::string::npos);
}

}  // namespace
}  // namespace htx::kit
