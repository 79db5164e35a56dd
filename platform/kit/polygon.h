// Whether a point lies inside a convex polygon, its edges and corners
// included: the test behind hotspots on a picture.
#pragma once

#include <span>

namespace htx::kit {

struct Point {
  int x;
  int y;
};

// Corners in order around the polygon, either way round. Fewer than three
// corners enclose nothing.
bool inside_convex_polygon(std::span<const Point> corners, int x, int y);

}  // namespace htx::kit
