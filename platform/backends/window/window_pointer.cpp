#include "platform/backends/window/window_pointer.h"

#include <algorithm>

#include "platform/pc/screen_view.h"

namespace htx::window {

bool pointer_to_machine(pc::Machine& m, bool inside, int x, int y, int buttons, int cell_height) {
  const int before = m.mouse.buttons;
  const pc::ScreenView view = pc::visible_screen(m);
  if (!inside) {
    pc::pointer_event(m, pc::PointerCell{-1, -1}, buttons);
    return m.mouse.buttons != before;
  }
  if (!view.graphics) {
    pc::pointer_event(m, pc::PointerCell{x / 8, y / std::max(cell_height, 1)}, buttons);
    return m.mouse.buttons != before;
  }
  // The driver keeps the pointer inside the limits the program set.
  const kit::MouseLimits& limits = m.graphics.mouse_limits;
  const int min_x = std::max(limits.min_x, 0), min_y = std::max(limits.min_y, 0);
  m.mouse.x = std::clamp(x, min_x, std::max(min_x, std::min(limits.max_x, view.width - 1)));
  m.mouse.y = std::clamp(y, min_y, std::max(min_y, std::min(limits.max_y, view.height - 1)));
  m.mouse.buttons = buttons;
  m.mouse.changed = true;
  return buttons != before;
}

}  // namespace htx::window
