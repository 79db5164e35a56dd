#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/pixel_runs.h"
#include "platform/kit/polygon.h"

namespace htx::kit {
namespace {

TEST(KitPolygon, InsideConvexPolygonIncludesEdgesAndCorners) {
  const std::vector<Point> square = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  const std::vector<Point> square_other_way = {{10, 10}, {10, 20}, {20, 20}, {20, 10}};
  const std::vector<Point> triangle = {{0, 0}, {100, 0}, {0, 100}};
  struct Case {
    const std::vector<Point>* polygon;
    int x, y;
    bool inside;
  } cases[] = {
      {&square, 15, 15, true},          {&square, 10, 10, true},  // corner
      {&square, 20, 15, true},          {&square, 21, 15, false},
      {&square, 15, 9, false},          {&square_other_way, 15, 15, true},
      {&square_other_way, 25, 15, false}, {&triangle, 50, 50, true},  // on the slope
      {&triangle, 51, 50, false},       {&triangle, 1, 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(inside_convex_polygon(*c.polygon, c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(KitPolygon, TooFewCornersOrAFlatOneEncloseNothingBeyondIt) {
  const std::vector<Point> two = {{0, 0}, {10, 10}};
  const std::vector<Point> flat = {{0, 0}, {10, 0}, {20, 0}};
  EXPECT_FALSE(inside_convex_polygon(two, 5, 5));
  EXPECT_FALSE(inside_convex_polygon({}, 0, 0));
  EXPECT_FALSE(inside_convex_polygon(flat, 30, 0));
  EXPECT_TRUE(inside_convex_polygon(flat, 5, 0));
}

// A small page to lay runs on, shown as rows of hex digits.
struct RunPage {
  int width, height;
  std::vector<uint8_t> pixels;
  RunPage(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0) {}
  Surface surface() { return Surface(pixels.data(), width, height, 256); }
  std::string row(int y) const {
    std::string s;
    for (int x = 0; x < width; ++x) s += "0123456789ABCDEF"[pixels[size_t(y) * width + x] & 15];
    return s;
  }
};

std::span<const uint8_t> bytes(const std::vector<uint8_t>& v) { return v; }

TEST(KitPixelRuns, RunsFillRightwardsThenTheRowAbove) {
  RunPage page(8, 4);
  Surface s = page.surface();
  // From (1, 3), 5 wide: a run of 7 wraps onto row 2.
  const std::vector<uint8_t> file = {1, 2, 2, 7, 3, 1};
  EXPECT_EQ(draw_pixel_runs(bytes(file), s, 1, 3, 5), PictureStatus::drawn);
  EXPECT_EQ(page.row(3), "01122200");
  EXPECT_EQ(page.row(2), "02222300");
  EXPECT_EQ(page.row(1), "00000000");
}

TEST(KitPixelRuns, PackedTriplesGiveTheHighColourFirst) {
  RunPage page(6, 2);
  Surface s = page.surface();
  const std::vector<uint8_t> file = {0xA5, 2, 3, 0x10, 0, 1};  // a zero run draws nothing
  EXPECT_EQ(draw_packed_pixel_runs(bytes(file), s, 0, 1, 6), PictureStatus::drawn);
  EXPECT_EQ(page.row(1), "AA5550");
}

TEST(KitPixelRuns, DamagedOrOddFilesDrawWhatTheyCan) {
  struct Case {
    const char* name;
    bool packed;
    std::vector<uint8_t> file;
    int x, y, width;
    PictureStatus status;
    std::string bottom_row;
  } cases[] = {
      {"EndsMidPair", false, {4, 3, 9}, 0, 1, 4, PictureStatus::damaged, "4440"},
      {"EndsMidTriple", true, {0x12, 1, 1, 0x34, 2}, 0, 1, 4, PictureStatus::damaged, "1200"},
      {"WidthZero", false, {4, 3}, 0, 1, 0, PictureStatus::refused, "0000"},
      {"PastTheRightEdge", false, {5, 6}, 2, 1, 6, PictureStatus::drawn, "0055"},
      {"BelowTheScreen", false, {6, 4, 7, 4}, 0, 2, 4, PictureStatus::drawn, "7777"},
      {"HugeRunsStopAtTheTop", false, {8, 255, 8, 255, 8, 255}, 0, 1, 4, PictureStatus::drawn, "8888"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunPage page(4, 2);
    Surface s = page.surface();
    const PictureStatus got = c.packed ? draw_packed_pixel_runs(bytes(c.file), s, c.x, c.y, c.width)
                                       : draw_pixel_runs(bytes(c.file), s, c.x, c.y, c.width);
    EXPECT_EQ(got, c.status);
    EXPECT_EQ(page.row(1), c.bottom_row);
  }
}

}  // namespace
}  // namespace htx::kit
