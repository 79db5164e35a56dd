#include "simulator/hotspots/editor_run.h"

#include <utility>

#include "engine/context.h"
#include "engine/ui/input.h"
#include "simulator/hotspots/editor_signals.h"
#include "simulator/hotspots/hotspot_log.h"
#include "simulator/hotspots/hotspot_record.h"

namespace htx {

void run_hotspot_editor(Context& ctx, const std::function<void()>& edit) {
  mouse_save_pos(ctx);
  signal_ready(ctx);
  edit();
  mouse_show(ctx, false);
  if (!run_ended(ctx)) mouse_restore_pos(ctx);
}

uint16_t poll_editor_turn(Context& ctx) {
  // The instructions' text screen and the picture drawn again after it
  // leave the mouse driver to be set up again.
  if (ctx.input.mouse_state == -1) mouse_init(ctx);
  mouse_show(ctx, true);
  return key_poll(ctx);
}

void save_hotspot(Context& ctx, HotspotLog& log, int width, int height, int count, std::vector<int> values,
                  std::optional<GotoPoint> go_to) {
  HotspotShapes shapes;
  shapes.width = width;
  shapes.height = height;
  shapes.count = count;
  shapes.values = std::move(values);
  shapes.has_goto = go_to.has_value();
  shapes.goto_x = go_to ? go_to->x : -1;
  shapes.goto_y = go_to ? go_to->y : -1;
  mouse_show(ctx, false);
  write_hotspot_log(ctx, log, shapes);
}

}  // namespace htx
