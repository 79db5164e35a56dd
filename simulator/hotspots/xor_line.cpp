#include "simulator/hotspots/xor_line.h"

#include <cstdlib>

namespace htx {

void xor_line(kit::Graphics& g, int x0, int y0, int x1, int y1, uint8_t colour) {
  if (!g.active()) return;
  kit::Surface surface = g.drawing_surface();
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (surface.inside(x0, y0)) surface.put(x0, y0, uint8_t(surface.get(x0, y0) ^ colour));
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

}  // namespace htx
