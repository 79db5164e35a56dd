// The screen in the window: the largest whole multiple that fits (or the
// one asked for), centred with black around it, and the pointer mapped back
// to the screen's pixels through the same layout.
#include "platform/backends/window/window_layout.h"

#include <gtest/gtest.h>

namespace htx::window {
namespace {

TEST(WindowLayout, ScreenFitsByWholeMultiplesCentred) {
  const struct {
    const char* name;
    int screen_w, screen_h, window_w, window_h, fixed;
    Layout expected;
  } cases[] = {
      {"ExactDouble", 640, 400, 1280, 800, 0, {2, 0, 0, 1280, 800}},
      {"WiderWindowLetterboxedSideways", 640, 400, 1600, 800, 0, {2, 160, 0, 1280, 800}},
      {"TallerWindowLetterboxedAbove", 640, 480, 1280, 1200, 0, {2, 0, 120, 1280, 960}},
      {"NotQuiteTwiceStaysOnce", 640, 400, 1279, 900, 0, {1, 319, 250, 640, 400}},
      {"SmallGraphicsModeScalesFurther", 320, 200, 1280, 800, 0, {4, 0, 0, 1280, 800}},
      {"WindowSmallerThanScreenStillOnce", 640, 480, 600, 400, 0, {1, -20, -40, 640, 480}},
      {"FixedMultipleWins", 320, 200, 1280, 800, 2, {2, 320, 200, 640, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Layout l = fit_screen(c.screen_w, c.screen_h, c.window_w, c.window_h, c.fixed);
    EXPECT_EQ(l.scale, c.expected.scale);
    EXPECT_EQ(l.x, c.expected.x);
    EXPECT_EQ(l.y, c.expected.y);
    EXPECT_EQ(l.width, c.expected.width);
    EXPECT_EQ(l.height, c.expected.height);
  }
}

TEST(WindowLayout, PointerMapsBackToScreenPixelsAndNotFromTheBorder) {
  const Layout l = fit_screen(640, 400, 1600, 800, 0);  // scale 2, 160 pixels of border each side
  const struct {
    int wx, wy;
    bool inside;
    int x, y;
  } cases[] = {
      {160, 0, true, 0, 0},     {161, 1, true, 0, 0},      {162, 2, true, 1, 1},
      {1439, 799, true, 639, 399}, {159, 10, false, 0, 0}, {1440, 10, false, 0, 0},
      {800, 800, false, 0, 0},
  };
  for (const auto& c : cases) {
    int x = 0, y = 0;
    EXPECT_EQ(screen_pixel(l, c.wx, c.wy, x, y), c.inside) << c.wx << "," << c.wy;
    if (c.inside) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
  }
}

TEST(WindowLayout, LargestScaleForADesktop) {
  EXPECT_EQ(largest_scale(640, 400, 1920, 1080), 2);
  EXPECT_EQ(largest_scale(640, 400, 3840, 2160), 5);
  EXPECT_EQ(largest_scale(640, 400, 800, 600), 1);
  EXPECT_EQ(largest_scale(640, 400, 320, 200), 1);  // never below 1
  EXPECT_EQ(largest_scale(0, 0, 1920, 1080), 1);
}

}  // namespace
}  // namespace htx::window
