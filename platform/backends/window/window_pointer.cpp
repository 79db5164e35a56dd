#include "platform/backends/window/window_pointer.h"

#include <algorithm>

#include "platform/pc/screen_view.h"

namespace htx::window {

bool pointer_to_machine(pc::Machine& m, bool inside, int x, int y, int buttons, int cell_height) {
  const int before = m.mouse.buttons;
  if (!inside) {
    pc::pointer_event_outside(m, buttons);
  } else if (pc::visible_screen(m).graphics) {
    pc::pointer_event_at(m, x, y, buttons);
  } else {
    pc::pointer_event_at(m, x / 8, y / std::max(cell_height, 1), buttons);
  }
  return m.mouse.buttons != before;
}

}  // namespace htx::window
