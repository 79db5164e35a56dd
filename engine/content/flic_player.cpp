// FLIC: an animation played in the mode it needs, at the speed its file
// asks, round after round until its play count is used up or a key ends it.
#include "engine/content/flic_player.h"

#include <cmath>
#include <vector>

#include "engine/content/pictures.h"
#include "engine/context.h"
#include "engine/ui/input.h"
#include "platform/kit/flic.h"
#include "platform/kit/video_mode.h"
#include "platform/pc/video_bios.h"

namespace htx {

namespace {

// Large enough for any animation a 1990s disk carried.
constexpr size_t kLargestFlicFile = size_t(64) << 20;

bool read_flic_file(Context& ctx, std::vector<uint8_t>& out) {
  const MusicPause pause(ctx);
  return read_named_file(ctx, out, kLargestFlicFile);
}

bool enter_mode(Context& ctx, int mode) {
  pc::Machine& m = ctx.machine;
  ActionState& state = ctx.actions;
  if (mode == m.video_mode) return true;
  if (pc::is_text_mode(mode) || !kit::video_mode_available(m, mode)) return false;
  mouse_show(ctx, false);
  if (state.second_page) {
    kit::set_visual_page(m.graphics, 0);
    kit::set_active_page(m.graphics, 0);
  }
  state.second_page = false;
  if (kit::is_extended_mode(mode) && !kit::extended_init(m.graphics, m.display)) return false;
  if (pc::is_text_mode(m.video_mode)) kit::set_video_mode(m, mode);
  else switch_mode_with_fade(ctx, 0, mode);
  state.graphics_mode = mode;
  state.mouse_reset_pending = true;
  if (ctx.input.mouse_state == 1) ctx.input.mouse_state = -1;
  state.graphics_active = 1;
  return true;
}

void show_frame(Context& ctx, const kit::FlicDecoder& flic, int x, int y) {
  kit::Graphics& g = ctx.machine.graphics;
  if (flic.palette_changed()) g.palette = flic.palette();
  kit::Surface surface = g.drawing_surface();
  const int w = flic.header().width;
  for (int row = 0; row < flic.header().height; ++row)
    surface.put_row(x, y + row, flic.pixels().data() + size_t(row) * w, w);
  pc::present(ctx.machine);
}

// A frame's delay in whole ticks, rounded up; never less than one, so that
// an animation without delays still lets the clock and the keys through.
uint32_t frame_ticks(const kit::FlicHeader& h) {
  const double ticks = std::ceil(h.delay_ms * pc::kTicksPerSecond / 1000.0);
  return ticks < 1 ? 1 : static_cast<uint32_t>(ticks);
}

// A frame's time: all but its last tick waited, the last one a keyboard
// poll, which is how the input moves on. True when a key came (it stays
// queued) or no input can come again.
bool frame_waits_out(Context& ctx, uint32_t ticks) {
  pc::Machine& m = ctx.machine;
  if (ticks > 1 && pc::wait_ticks(m, ticks - 1, true)) return true;
  if (pc::bios_key_ready(m)) return true;
  if (const uint16_t key = pc::bios_key_poll(m)) {
    m.key_queue.push_front(key);
    return true;
  }
  return input_is_over(ctx);
}

// True when a key (or the end of the run) ended the playing.
bool play_rounds(Context& ctx, kit::FlicDecoder& flic, int count, int x, int y) {
  const uint32_t ticks = frame_ticks(flic.header());
  for (int round = 0; count == 0 || round < count; ++round) {
    if (round > 0) flic.next_round();
    bool any = false;
    while (flic.next_frame()) {
      any = true;
      show_frame(ctx, flic, x, y);
      if (frame_waits_out(ctx, ticks)) return true;
    }
    if (!any) return false;
  }
  return false;
}

}  // namespace

bool play_flic(Context& ctx, const FlicRequest& request) {
  std::vector<uint8_t> file;
  if (!read_flic_file(ctx, file)) return false;
  kit::FlicDecoder flic(file);
  if (!flic.valid()) return false;
  const MusicPause pause(ctx);
  int mode = request.mode;
  if (mode < 0) mode = kit::flic_mode_for(flic.header().width, flic.header().height);
  if (mode < 0 || !enter_mode(ctx, mode)) return false;
  const int x = request.positioned ? request.x : 0;
  const int y = request.positioned ? request.y : 0;
  play_rounds(ctx, flic, request.count, x, y);
  ctx.machine.key_queue.clear();  // the key that ended it, and any before it
  return true;
}

}  // namespace htx
