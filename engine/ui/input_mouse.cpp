// The mouse: presence, reading the pointer, click-and-release, and carrying
// the pointer over a change between the text mode and a graphics mode.
#include <algorithm>
#include <cstdint>

#include "engine/context.h"
#include "engine/ui/input.h"
#include "platform/pc/machine.h"
#include "platform/pc/video_bios.h"

namespace htx {
namespace {

bool mouse_present(const Context& ctx) { return ctx.input.mouse_state == 1; }

// A graphics mode the machine does not know is taken as 640 x 480, so that
// the arithmetic below never divides by zero.
pc::ModeExtent extent_of(int mode) {
  return pc::graphics_mode_extent(mode).value_or(pc::ModeExtent{639, 479});
}

}  // namespace

bool mouse_init(Context& ctx) {
  if (ctx.input.mouse_state == -1) ctx.input.mouse_state = ctx.machine.mouse.installed ? 1 : 0;
  return mouse_present(ctx);
}

MouseButtons mouse_read(Context& ctx) {
  if (!mouse_present(ctx) || run_ended(ctx)) return {0, 0, 0};
  pc::Machine& m = ctx.machine;
  // Nothing new can arrive and no key is left to read: the run is over.
  if (!m.mouse.changed && input_is_over(ctx)) return {0, 0, 0};
  const pc::MouseReading reading = pc::mouse_poll(m);
  // The host found nothing more to give during this very poll: the run ends
  // now, as it does for a key poll, rather than hand back a stale reading.
  if (!reading.fresh && input_is_over(ctx)) return {0, 0, 0};
  return {reading.x, reading.y, reading.buttons};
}

void mouse_show(Context& ctx, bool visible) {
  if (mouse_present(ctx)) ctx.machine.mouse.visible = visible;
}

Outcome mouse_wait_release(Context& ctx) {
  if (!mouse_present(ctx)) return Outcome::done;
  // A click, as a key, breaks a chain of event jumps.
  ctx.actions.event_jumps = 0;
  ++ctx.actions.inputs_read;
  const pc::Machine& m = ctx.machine;
  while (mouse_read(ctx).buttons != 0) {
    // No mouse event can come any more, so the button stays down for good;
    // the keys still queued are the rest of the run, not a reason to hang.
    if (m.input_ended && !m.mouse.changed && !m.key_queue.empty()) return Outcome::done;
  }
  return run_ended(ctx) ? Outcome::run_ended : Outcome::done;
}

void mouse_save_pos(Context& ctx) {
  if (!mouse_present(ctx)) return;
  InputState& in = ctx.input;
  const pc::Machine& m = ctx.machine;
  in.mouse_mode = m.video_mode;
  if (pc::is_text_mode(m.video_mode)) {
    in.mouse_col = m.mouse.x;
    in.mouse_row = m.mouse.y;
    return;
  }
  const pc::ModeExtent extent = extent_of(m.video_mode);
  in.mouse_px = m.mouse.x;
  in.mouse_py = m.mouse.y;
  const int64_t col = int64_t{m.mouse.x} * pc::kTextCols / extent.max_x;
  const int64_t row = int64_t{m.mouse.y} * pc::kTextRows / extent.max_y;
  in.mouse_col = static_cast<int>(std::min<int64_t>(col, pc::kTextCols - 1));
  in.mouse_row = static_cast<int>(std::min<int64_t>(row, pc::kTextRows - 1));
}

void mouse_restore_pos(Context& ctx) {
  if (!mouse_present(ctx)) return;
  const InputState& in = ctx.input;
  pc::Machine& m = ctx.machine;
  const bool text_now = pc::is_text_mode(m.video_mode);
  if (m.video_mode == in.mouse_mode && !text_now) {
    pc::mouse_move(m, in.mouse_px, in.mouse_py);
  } else if (text_now) {
    pc::mouse_move(m, in.mouse_col, in.mouse_row);
  } else {
    const pc::ModeExtent extent = extent_of(m.video_mode);
    const int64_t x = int64_t{in.mouse_col} * extent.max_x / pc::kTextCols;
    const int64_t y = int64_t{in.mouse_row} * extent.max_y / pc::kTextRows;
    pc::mouse_move(m, static_cast<int>(std::min<int64_t>(x, extent.max_x)),
                   static_cast<int>(std::min<int64_t>(y, extent.max_y)));
  }
}

bool mouse_moved(Context& ctx, int test) {
  if (!mouse_present(ctx)) return false;
  const pc::Machine& m = ctx.machine;
  if (test == 0) {
    ctx.input.recorded_x = m.mouse.x;
    ctx.input.recorded_y = m.mouse.y;
    return false;
  }
  return m.mouse.x != ctx.input.recorded_x || m.mouse.y != ctx.input.recorded_y;
}

}  // namespace htx
