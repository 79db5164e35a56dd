#include "platform/backends/window/window_layout.h"

#include <algorithm>

namespace htx::window {

int largest_scale(int screen_width, int screen_height, int desktop_width, int desktop_height) {
  if (screen_width <= 0 || screen_height <= 0) return 1;
  return std::max(1, std::min(desktop_width / screen_width, desktop_height / screen_height));
}

Layout fit_screen(int screen_width, int screen_height, int window_width, int window_height,
                  int fixed_scale) {
  Layout l;
  l.scale = fixed_scale > 0 ? fixed_scale
                            : largest_scale(screen_width, screen_height, window_width, window_height);
  l.width = screen_width * l.scale;
  l.height = screen_height * l.scale;
  // A screen larger than the window is centred too, its edges cut off.
  l.x = (window_width - l.width) / 2;
  l.y = (window_height - l.height) / 2;
  return l;
}

bool screen_pixel(const Layout& layout, int window_x, int window_y, int& x, int& y) {
  const int dx = window_x - layout.x, dy = window_y - layout.y;
  if (dx < 0 || dy < 0 || dx >= layout.width || dy >= layout.height || layout.scale <= 0)
    return false;
  x = dx / layout.scale;
  y = dy / layout.scale;
  return true;
}

}  // namespace htx::window
