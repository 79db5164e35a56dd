#include "engine/content/hotspots.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/content/hotspot_marker.h"

namespace htx {
namespace {

struct Polygon {
  std::vector<std::pair<int, int>> corners;
};

void put16(std::vector<uint8_t>& r, int v) {
  r.push_back(uint8_t(v >> 8));
  r.push_back(uint8_t(v));
}

// A HOTSPOT record as the compiler writes it.
std::vector<uint8_t> hotspot_record(uint8_t flags, int width, int height, int shapes,
                                    std::pair<int, int> go, CardRef target, uint8_t key,
                                    const std::vector<uint8_t>& shape_bytes) {
  std::vector<uint8_t> r = {61, 0, 0, flags};
  put16(r, width);
  put16(r, height);
  r.push_back(uint8_t(shapes));
  put16(r, go.first);
  put16(r, go.second);
  if (flags & kHotspotToCard) {
    uint8_t ref[3];
    encode_card_ref(target, ref);
    r.insert(r.end(), ref, ref + 3);
  }
  if (flags & kHotspotHasKey) r.push_back(key);
  r.insert(r.end(), shape_bytes.begin(), shape_bytes.end());
  r[1] = uint8_t(r.size() >> 8);
  r[2] = uint8_t(r.size());
  return r;
}

std::vector<uint8_t> polygons(const std::vector<Polygon>& list) {
  std::vector<uint8_t> b;
  for (const Polygon& p : list) {
    b.push_back(uint8_t(p.corners.size()));
    for (auto [x, y] : p.corners) {
      put16(b, x);
      put16(b, y);
    }
  }
  return b;
}

const Polygon kSquare{{{100, 100}, {200, 100}, {200, 200}, {100, 200}}};
const Polygon kRightSquare{{{150, 100}, {300, 100}, {300, 200}, {150, 200}}};
const HotspotScreen kPicture640{true, false, 639, 479};
const HotspotScreen kAnsi{false, true, 79, 24};

TEST(Hotspots, DefinedOnlyForTheirScreenSizeAndKind) {
  struct Case {
    const char* name;
    uint8_t flags;
    int width, height;
    HotspotScreen screen;
    bool defined;
  } cases[] = {
      {"PictureOfItsSize", kHotspotToCard, 640, 480, kPicture640, true},
      {"MadeFor640ShownAt320", kHotspotToCard, 640, 480, {true, false, 319, 199}, false},
      {"PictureHotspotOnAnsi", kHotspotToCard, 80, 25, kAnsi, false},
      {"AnsiHotspotOnAnsi", kHotspotToCard | kHotspotAnsi, 80, 25, kAnsi, true},
      {"AnsiHotspotOnAPicture", kHotspotToCard | kHotspotAnsi, 640, 480, kPicture640, false},
      {"BothShown", kHotspotToCard, 640, 480, {true, true, 639, 479}, false},
  };
  for (const Case& c : cases) {
    HotspotState state;
    const auto record = hotspot_record(c.flags, c.width, c.height, 1, {0, 0}, {3, 1}, 0, polygons({kSquare}));
    EXPECT_FALSE(define_hotspot(state, record, 0, c.screen)) << c.name;
    EXPECT_EQ(any_hotspots(state), c.defined) << c.name;
  }
  // A body follows a hotspot without a card, whether or not it applies.
  HotspotState state;
  EXPECT_TRUE(define_hotspot(state, hotspot_record(0, 320, 200, 1, {0, 0}, {}, 0, polygons({kSquare})), 40, kPicture640));
  EXPECT_FALSE(any_hotspots(state));
  EXPECT_TRUE(define_hotspot(state, hotspot_record(0, 640, 480, 1, {0, 0}, {}, 0, polygons({kSquare})), 40, kPicture640));
  ASSERT_TRUE(hotspot_at(state, 150, 150, kPicture640));
  EXPECT_EQ(hotspot_action(state).kind, HotspotAction::body);
  EXPECT_EQ(hotspot_action(state).body_offset, 40u);
}

TEST(Hotspots, MouseTestFindsTheFirstHotspotHit) {
  HotspotState state;
  define_hotspot(state, hotspot_record(kHotspotToCard, 640, 480, 1, {0, 0}, {5, 0}, 0, polygons({kSquare})), 0, kPicture640);
  define_hotspot(state, hotspot_record(kHotspotToCard, 640, 480, 2, {0, 0}, {6, 2}, 0,
                                       polygons({Polygon{{{0, 0}, {9, 0}, {0, 9}}}, kRightSquare})), 0, kPicture640);
  struct Case {
    int x, y;
    bool over;
    int topic;
  } cases[] = {{150, 150, true, 5}, {170, 150, true, 5},  // overlap: the first defined wins
               {250, 150, true, 6}, {3, 3, true, 6},       // its second polygon, then its first
               {400, 400, false, 0}, {100, 100, true, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(hotspot_at(state, c.x, c.y, kPicture640), c.over) << c.x << "," << c.y;
    if (c.over) {
      EXPECT_EQ(hotspot_action(state).target.topic, c.topic) << c.x << "," << c.y;
    }
  }
  // The same hotspots are not tested on an ANSI screen.
  EXPECT_FALSE(hotspot_at(state, 150, 150, kAnsi));
}

TEST(Hotspots, APolygonOfTooManyCornersEndsTheWholeTest) {
  Polygon big;
  for (int i = 0; i < 25; ++i) big.corners.push_back({300 + i, 300});
  HotspotState state;
  define_hotspot(state, hotspot_record(kHotspotToCard, 640, 480, 2, {0, 0}, {5, 0}, 0, polygons({big, kSquare})), 0, kPicture640);
  define_hotspot(state, hotspot_record(kHotspotToCard, 640, 480, 1, {0, 0}, {6, 0}, 0, polygons({kSquare})), 0, kPicture640);
  EXPECT_FALSE(hotspot_at(state, 150, 150, kPicture640));
  Polygon most = big;
  most.corners.pop_back();  // 24 corners are allowed
  HotspotState allowed;
  define_hotspot(allowed, hotspot_record(kHotspotToCard, 640, 480, 2, {0, 0}, {5, 0}, 0, polygons({most, kSquare})), 0, kPicture640);
  EXPECT_TRUE(hotspot_at(allowed, 150, 150, kPicture640));
}

TEST(Hotspots, AnsiRectanglesAreInclusiveCells) {
  HotspotState state;
  define_hotspot(state, hotspot_record(kHotspotAnsi | kHotspotToCard | kHotspotHasKey, 80, 25, 2, {10, 5}, {7, 1}, 'G',
                                       {10, 5, 20, 6, 0, 24, 0, 24}), 0, kAnsi);
  const std::pair<std::pair<int, int>, bool> cases[] = {
      {{10, 5}, true}, {{20, 6}, true}, {{21, 6}, false}, {{15, 7}, false}, {{0, 24}, true}, {{1, 24}, false}};
  for (auto [pos, over] : cases) EXPECT_EQ(hotspot_at(state, pos.first, pos.second, kAnsi), over) << pos.first;
  EXPECT_TRUE(hotspot_by_key(state, 'G'));
  EXPECT_FALSE(hotspot_by_key(state, 'g'));  // the loop raises letters first
  EXPECT_EQ(hotspot_action(state).target, (CardRef{7, 1}));
}

TEST(Hotspots, DamagedRecordsDefineNothingOrNoHits) {
  HotspotState state;
  EXPECT_FALSE(define_hotspot(state, std::vector<uint8_t>{61, 0, 8, 2, 2, 128, 1, 224}, 0, kPicture640));
  auto cut = hotspot_record(kHotspotToCard, 640, 480, 3, {0, 0}, {5, 0}, 0, polygons({kSquare}));
  cut.resize(cut.size() - 3);  // the last corner broken off
  define_hotspot(state, cut, 0, kPicture640);
  EXPECT_FALSE(hotspot_at(state, 150, 150, kPicture640));
}

TEST(HotspotMarker, StepsWrapForwardAndStopAtTheFirstGoingBack) {
  HotspotState state;
  for (int i = 0; i < 3; ++i)
    define_hotspot(state, hotspot_record(kHotspotToCard, 640, 480, 1, {10 * i, 0}, {5, 0}, 0, polygons({kSquare})), 0, kPicture640);
  struct Step {
    int direction, index, current;
  } steps[] = {{+1, 0, 0}, {+1, 0, 1}, {+1, 0, 2}, {+1, 0, 0}, {-1, 0, 0}, {0, 2, 2}, {0, 5, 2}, {-1, 0, 1}};
  kit::Graphics g;
  kit::set_mode(g, 25);
  std::array<uint8_t, 4000> video{};
  for (const Step& s : steps) {
    step_hotspot(state, s.direction, s.index, false, kPicture640, g, video);
    EXPECT_EQ(state.current, s.current) << s.direction << " " << s.index;
  }
}

TEST(HotspotMarker, CrossOverAPictureIsTakenAwayAgain) {
  HotspotState state;
  define_hotspot(state, hotspot_record(kHotspotToCard, 640, 480, 1, {100, 50}, {5, 0}, 0, polygons({kSquare})), 0, kPicture640);
  kit::Graphics g;
  kit::set_mode(g, 25);
  kit::set_colour(g, 33);
  kit::fill_rect(g, 0, 639, 0, 479);
  const auto picture = g.pages[0].pixels;
  std::array<uint8_t, 4000> video{};
  ASSERT_TRUE(step_hotspot(state, 0, 0, false, kPicture640, g, video));
  auto at = [&](int x, int y) { return g.pages[0].pixels[size_t(y) * 640 + x]; };
  EXPECT_EQ(at(107, 51), 15);   // the white cross
  EXPECT_EQ(at(101, 57), 15);
  EXPECT_EQ(at(106, 50), 0);    // on the black one
  EXPECT_EQ(at(100, 56), 0);
  EXPECT_EQ(at(100, 50), 33);   // the corners of the square keep the picture
  EXPECT_EQ(g.colour, 33);      // the author's colour is kept
  EXPECT_FALSE(step_hotspot(state, -2, 0, false, kPicture640, g, video));
  EXPECT_EQ(g.pages[0].pixels, picture);
  // With a mouse there is no marker.
  EXPECT_FALSE(step_hotspot(state, +1, 0, true, kPicture640, g, video));
  EXPECT_EQ(g.pages[0].pixels, picture);
}

TEST(HotspotMarker, QuestionMarkCellOnAnAnsiScreen) {
  HotspotState state;
  define_hotspot(state, hotspot_record(kHotspotAnsi | kHotspotToCard, 80, 25, 1, {3, 2}, {5, 0}, 0, {0, 0, 9, 9}), 0, kAnsi);
  define_hotspot(state, hotspot_record(kHotspotAnsi | kHotspotToCard, 80, 25, 1, {90, 2}, {5, 0}, 0, {0, 0, 9, 9}), 0, kAnsi);
  kit::Graphics g;
  std::array<uint8_t, 4000> video{};
  video[(2 * 80 + 3) * 2] = 'x';
  video[(2 * 80 + 3) * 2 + 1] = 0x1E;
  ASSERT_TRUE(step_hotspot(state, +1, 0, false, kAnsi, g, video));
  EXPECT_EQ(video[(2 * 80 + 3) * 2], '?');
  EXPECT_EQ(video[(2 * 80 + 3) * 2 + 1], 0xF0);
  // The next goto point is off the screen: no marker, the cell is back.
  EXPECT_FALSE(step_hotspot(state, +1, 0, false, kAnsi, g, video));
  EXPECT_EQ(video[(2 * 80 + 3) * 2], 'x');
  EXPECT_EQ(video[(2 * 80 + 3) * 2 + 1], 0x1E);
}

}  // namespace
}  // namespace htx
