#include "platform/kit/polygon.h"

#include <cstdint>

namespace htx::kit {

bool inside_convex_polygon(std::span<const Point> corners, int x, int y) {
  if (corners.size() < 3) return false;
  // A flat polygon has a zero cross product along its whole line: the
  // bounding box keeps points beyond its ends out.
  int min_x = corners[0].x, max_x = min_x, min_y = corners[0].y, max_y = min_y;
  for (const Point& p : corners) {
    min_x = p.x < min_x ? p.x : min_x;
    max_x = p.x > max_x ? p.x : max_x;
    min_y = p.y < min_y ? p.y : min_y;
    max_y = p.y > max_y ? p.y : max_y;
  }
  if (x < min_x || x > max_x || y < min_y || y > max_y) return false;
  // Inside a convex polygon the point is on the same side of every edge;
  // on an edge the cross product is zero, which either side accepts.
  bool left = false, right = false;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Point a = corners[i];
    const Point b = corners[(i + 1) % corners.size()];
    const int64_t cross =
        int64_t(b.x - a.x) * int64_t(y - a.y) - int64_t(b.y - a.y) * int64_t(x - a.x);
    if (cross > 0) left = true;
    if (cross < 0) right = true;
    if (left && right) return false;
  }
  return true;
}

}  // namespace htx::kit
