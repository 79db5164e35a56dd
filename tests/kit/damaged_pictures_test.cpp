// Pictures from authors' disks may be damaged: each decoder draws what it
// can read, or refuses, and never writes outside the page (the sanitizer
// build watches the writes; the guard rows here watch the clipping).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/magick.h"
#include "kit/pcx_writer.h"
#include "platform/kit/gif.h"
#include "platform/kit/pcx.h"
#include "support/temp_dir.h"

namespace htx::kit {
namespace {

std::span<const uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// A 40 x 30 page inside guard rows that nothing may touch.
struct GuardedPage {
  static constexpr int kWidth = 40, kHeight = 30, kGuard = 2 * 40;
  std::vector<uint8_t> memory = std::vector<uint8_t>(kGuard + kWidth * kHeight + kGuard, 0xEE);
  GuardedPage() { std::fill_n(memory.begin() + kGuard, kWidth * kHeight, 0); }
  Surface surface() { return Surface(memory.data() + kGuard, kWidth, kHeight, 256); }
  bool guards_intact() const {
    return std::all_of(memory.begin(), memory.begin() + kGuard, [](uint8_t b) { return b == 0xEE; }) &&
           std::all_of(memory.end() - kGuard, memory.end(), [](uint8_t b) { return b == 0xEE; });
  }
  uint8_t at(int x, int y) const { return memory[kGuard + size_t(y) * kWidth + x]; }
  int drawn() const {
    return int(std::count_if(memory.begin() + kGuard, memory.end() - kGuard, [](uint8_t b) { return b != 0; }));
  }
};

std::string pcx_of(int w, int h, int bits = 8, int planes = 1) {
  test::PcxPicture p = test::pcx_test_pattern(w, h, bits, planes);
  for (auto& i : p.indices) i = uint8_t(i | 1);  // no pixel is 0, so drawn ones show
  return test::write_pcx(p);
}

void set16(std::string& f, size_t at, int v) {
  f[at] = char(v & 0xFF);
  f[at + 1] = char(v >> 8);
}

struct PcxDamage {
  const char* name;
  std::function<void(std::string&)> damage;
  PictureStatus status;
};

TEST(KitDamagedPictures, PcxDrawsWhatItCanOrRefuses) {
  const PcxDamage cases[] = {
      {"Whole", [](std::string&) {}, PictureStatus::drawn},
      {"HeaderClaimsMoreRows", [](std::string& f) { set16(f, 10, 5000); }, PictureStatus::damaged},
      {"HeaderClaimsWiderThanItsLines", [](std::string& f) { set16(f, 8, 60000); }, PictureStatus::drawn},
      {"WindowBackwards", [](std::string& f) { set16(f, 4, 50); }, PictureStatus::refused},
      {"FivePlanes", [](std::string& f) { f[65] = 5; }, PictureStatus::refused},
      {"ZeroBytesPerLine", [](std::string& f) { set16(f, 66, 0); }, PictureStatus::refused},
      {"TwentyFourBit", [](std::string& f) { f[65] = 3; }, PictureStatus::refused},
      {"NotAPcx", [](std::string& f) { f[0] = 'G'; }, PictureStatus::refused},
      {"CutInTheData", [](std::string& f) { f.resize(128 + 200); }, PictureStatus::damaged},
      {"OnlyAHeader", [](std::string& f) { f.resize(128); }, PictureStatus::damaged},
      {"ShorterThanAHeader", [](std::string& f) { f.resize(60); }, PictureStatus::refused},
      {"RunLongerThanTheRow", [](std::string& f) { f.insert(128, "\xFF\x07"); }, PictureStatus::drawn},
  };
  for (const PcxDamage& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = pcx_of(30, 20);  // fits the page with rows to spare
    c.damage(file);
    GuardedPage page;
    Surface s = page.surface();
    EXPECT_EQ(draw_pcx(bytes_of(file), s, 3, 2, nullptr), c.status);
    EXPECT_TRUE(page.guards_intact());
    if (c.status == PictureStatus::refused) {
      EXPECT_EQ(page.drawn(), 0);
    }
  }
}

TEST(KitDamagedPictures, PcxPaletteCutShortLeavesThePalette) {
  std::string file = pcx_of(8, 4);
  file.resize(file.size() - 300);
  Palette palette = vga_default_palette();
  GuardedPage page;
  Surface s = page.surface();
  EXPECT_TRUE(picture_shown(draw_pcx(bytes_of(file), s, 0, 0, &palette)));
  EXPECT_EQ(palette, vga_default_palette());
  EXPECT_NE(page.at(0, 0), 0);
}

TEST(KitDamagedPictures, PcxDrawnPartlyOffThePageIsClipped) {
  for (auto [x, y] : {std::pair{-45, -35}, std::pair{38, 28}, std::pair{-10, 25}, std::pair{1000, 0}}) {
    SCOPED_TRACE(x);
    const std::string file = pcx_of(50, 40, 1, 4);
    GuardedPage page;
    Surface s = page.surface();
    EXPECT_EQ(draw_pcx(bytes_of(file), s, x, y, nullptr), PictureStatus::drawn);
    EXPECT_TRUE(page.guards_intact());
  }
}

TEST(KitDamagedPictures, GifWithABadCodeShowsTheRowsBeforeIt) {
  test::TempDir dir;
  const std::string path = dir.file("p.gif");
  ASSERT_TRUE(test::magick_convert("-size 120x90 -seed 3 plasma: -colors 64 '" + path + "'"))
      << "ImageMagick (convert) is needed to make the picture";
  // Large enough for giflib's data blocks to end well after the first rows.
  const std::string good = test::read_all(path);
  ASSERT_GT(good.size(), 3000u);
  GuardedPage whole;
  Surface whole_surface = whole.surface();
  ASSERT_EQ(draw_gif(bytes_of(good), whole_surface, 0, 0, nullptr), PictureStatus::drawn);
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    PictureStatus status;
  } cases[] = {
      // The code size byte after the image descriptor beyond 12 bits.
      {"CodeSizeTooLarge", [](std::string& f) { f[f.find(std::string(",\0\0\0\0", 5)) + 10] = 13; }, PictureStatus::refused},
      {"CutInTheData", [](std::string& f) { f.resize(f.size() * 2 / 3); }, PictureStatus::damaged},
      {"GarbledData", [](std::string& f) { for (size_t i = f.size() / 2; i + 2 < f.size(); ++i) f[i] = char(0xFF); }, PictureStatus::damaged},
      {"NoImage", [](std::string& f) { f.resize(13); f += ';'; }, PictureStatus::refused},
      {"NotAGif", [](std::string& f) { f[0] = 'X'; }, PictureStatus::refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = good;
    c.damage(file);
    GuardedPage page;
    Surface s = page.surface();
    Palette palette{};
    EXPECT_EQ(draw_gif(bytes_of(file), s, 0, 0, &palette), c.status);
    EXPECT_TRUE(page.guards_intact());
    if (c.status == PictureStatus::damaged) {
      for (int x = 0; x < 30; ++x)  // the first row came before the damage
        EXPECT_EQ(page.at(x, 0), whole.at(x, 0)) << x;
    }
  }
}

}  // namespace
}  // namespace htx::kit
