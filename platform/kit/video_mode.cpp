#include "platform/kit/video_mode.h"

#include <algorithm>

#include "platform/kit/graphics.h"
#include "platform/pc/machine.h"
#include "platform/pc/video_bios.h"

namespace htx::kit {

bool video_mode_available(const pc::Machine& m, int mode) {
  if (pc::is_text_mode(mode)) return pc::text_mode_available(m, mode);
  return mode_available(m.display, mode);
}

bool set_video_mode(pc::Machine& m, int mode) {
  if (!video_mode_available(m, mode)) return false;
  set_mode(m.graphics, mode);
  if (pc::is_text_mode(mode)) {
    pc::bios_set_mode(m, mode);
  } else {
    m.video_mode = mode;
    // The kit keeps the pointer inside the new screen.
    m.mouse.x = std::min(m.mouse.x, m.graphics.mouse_limits.max_x);
    m.mouse.y = std::min(m.mouse.y, m.graphics.mouse_limits.max_y);
  }
  return true;
}

}  // namespace htx::kit
