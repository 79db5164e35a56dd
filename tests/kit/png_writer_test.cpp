#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "platform/kit/png_writer.h"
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

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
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
