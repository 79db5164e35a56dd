// The shape of a new hotspot as the editors build it, and the text that
// records it in HOTSPOT.LOG for the author to paste into the card's script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace htx {

// The values of one hotspot: screen width and height, the shape count, then
// the shapes (a rectangle as left, top, right, bottom in cells; a polygon as
// its corner count and its corners x, y in pixels).
struct HotspotShapes {
  int width = 0;
  int height = 0;
  int count = 0;
  std::vector<int> values;  // the shapes, after the three header values
  bool has_goto = false;
  int goto_x = -1;
  int goto_y = -1;
};

// The most shapes in one hotspot, and corners in one polygon.
constexpr int kMostHotspotShapes = 255;
constexpr int kMostPolygonCorners = 24;

// The room the shapes and their record may take together (the program's
// work buffer): each value is kept in two bytes while drawing, and written
// as at most seven characters.
constexpr size_t kHotspotRoomBytes = 12288;
// True when `values` shape values (the header's three included) still fit.
bool hotspot_values_fit(size_t values);

// The two lines (CR LF after each): "// " and the description, then
// "hotspot( ? ,W,H,N,...[,goto,X,Y])", a line that grows past 179
// characters broken before a value into a new line that starts with four
// blanks.
std::string hotspot_record(const HotspotShapes& shapes, std::string_view description);

}  // namespace htx
