// Our PCX and GIF decoding held against ImageMagick's reading of the same
// files, pixel by pixel: the same palette index, and the same colour once
// ImageMagick's 8-bit channels are dropped to the DAC's 6 bits.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "kit/magick.h"
#include "kit/pcx_writer.h"
#include "platform/kit/picture_file.h"
#include "support/temp_dir.h"

namespace htx::kit {
namespace {

std::span<const uint8_t> picture_bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Every pixel of our decoding against ImageMagick's.
void expect_same_as_magick(const std::string& path, const test::TempDir& dir) {
  const std::string file = test::read_all(path);
  const auto ours = decode_picture(picture_bytes(file));
  ASSERT_TRUE(ours) << path << ": we could not decode it";
  EXPECT_EQ(ours->status, PictureStatus::drawn);
  const auto theirs = test::magick_read_indexed(path, dir.file("read.miff"));
  ASSERT_TRUE(theirs) << path << ": ImageMagick did not read it as a palette picture";
  ASSERT_EQ(ours->width, theirs->width);
  ASSERT_EQ(ours->height, theirs->height);
  int wrong_index = 0, wrong_colour = 0;
  for (size_t i = 0; i < ours->pixels.size(); ++i) {
    const uint8_t index = ours->pixels[i];
    const uint8_t their_index = theirs->indices[i];
    if (index != their_index) ++wrong_index;
    const Dac ours_dac = ours->palette[index];
    const auto& rgb = theirs->colormap.at(their_index);
    const Dac their_dac{dac_from_8bit(rgb[0]), dac_from_8bit(rgb[1]), dac_from_8bit(rgb[2])};
    if (!(ours_dac == their_dac)) ++wrong_colour;
  }
  EXPECT_EQ(wrong_index, 0) << path << ": pixels with another palette index";
  EXPECT_EQ(wrong_colour, 0) << path << ": pixels of another colour";
}

struct MagickCase {
  const char* name;
  const char* source;  // ImageMagick's input and options
};

class MagickMadePictures : public ::testing::TestWithParam<MagickCase> {};

TEST_P(MagickMadePictures, DecodeAsImageMagickReadsThem) {
  test::TempDir dir;
  for (const char* format : {"pcx", "gif"}) {
    SCOPED_TRACE(format);
    const std::string out = dir.file(std::string("picture.") + format);
    ASSERT_TRUE(test::magick_convert(std::string(GetParam().source) + " '" + out + "'"))
        << "ImageMagick (convert) is needed to make the pictures";
    expect_same_as_magick(out, dir);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MagickMadePictures,
    ::testing::Values(MagickCase{"Rose70x46", "rose: -colors 200"},
                      MagickCase{"Logo640x480", "logo: -colors 256"},
                      MagickCase{"Plasma320x200", "-size 320x200 -seed 7 plasma: -colors 240"},
                      MagickCase{"OddWidth33x17", "rose: -resize 33x17! -colors 100"},
                      MagickCase{"Strip641x3", "-size 641x3 gradient:red-blue -colors 64"},
                      MagickCase{"OnePixel", "-size 1x1 xc:orange -colors 2"},
                      MagickCase{"Interlaced", "rose: -resize 90x61! -colors 180 -interlace GIF"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FormCase {
  const char* name;
  int width;
  int height;
  int bits;
  int planes;
  bool run_length;
};

class OurPcxForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(OurPcxForms, DecodeAsImageMagickReadsThem) {
  const FormCase& c = GetParam();
  test::TempDir dir;
  test::PcxPicture picture = test::pcx_test_pattern(c.width, c.height, c.bits, c.planes);
  picture.run_length = c.run_length;
  const std::string path = dir.write("form.pcx", test::write_pcx(picture));
  expect_same_as_magick(path, dir);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, OurPcxForms,
    ::testing::Values(FormCase{"Planar16Colours", 64, 40, 1, 4, true},
                      FormCase{"Planar16OddWidth", 13, 7, 1, 4, true},
                      FormCase{"Planar8Colours", 40, 9, 1, 3, true},
                      FormCase{"Planar4Colours", 31, 5, 1, 2, true},
                      FormCase{"TwoBitCga", 50, 10, 2, 1, true},
                      FormCase{"FourBitPacked", 21, 6, 4, 1, true},
                      FormCase{"EightBitUncoded", 19, 4, 8, 1, false},
                      FormCase{"Planar640x480", 640, 480, 1, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ImageMagick reads a set bit of a one-plane monochrome PCX as black, index
// 0, whatever the header's colours. We keep the screen's meaning: a set bit
// is colour 1, white on a two-colour screen, so our reading is ImageMagick's
// with the two indices and the two colours swapped.
TEST(OurPcxForms, MonochromeSetBitsAreColourOneWhereImageMagickInvertsThem) {
  test::TempDir dir;
  test::PcxPicture picture = test::pcx_test_pattern(77, 12, 1, 1);
  picture.palette = {{0, 0, 0}, {255, 255, 255}};
  const std::string path = dir.write("mono.pcx", test::write_pcx(picture));
  const std::string file = test::read_all(path);
  const auto ours = decode_picture(picture_bytes(file));
  const auto theirs = test::magick_read_indexed(path, dir.file("read.miff"));
  ASSERT_TRUE(ours);
  ASSERT_TRUE(theirs) << "ImageMagick (convert) is needed to read the picture";
  ASSERT_EQ(ours->pixels.size(), theirs->indices.size());
  EXPECT_EQ(ours->pixels, picture.indices);
  for (size_t i = 0; i < ours->pixels.size(); ++i) {
    ASSERT_EQ(ours->pixels[i], 1 - theirs->indices[i]) << "pixel " << i;
    const auto& their_rgb = theirs->colormap[theirs->indices[i]];
    ASSERT_EQ(ours->palette[ours->pixels[i]].r, 63 - dac_from_8bit(their_rgb[0])) << "pixel " << i;
  }
}

}  // namespace
}  // namespace htx::kit
