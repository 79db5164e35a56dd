#include "engine/run/shutdown.h"

#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/shell/config.h"
#include "engine/shell/files.h"
#include "engine/shell/screen.h"
#include "engine/ui/input.h"

namespace htx {
namespace {

// The screen, files and keyboard back; the exit status.
int shutdown_steps(Context& ctx, const EndRules& rules) {
  pc::Machine& machine = ctx.machine;
  if (ctx.screen.owned) {
    mouse_show(ctx, false);
    if (machine.video_mode != ctx.screen.text_mode)
      pc::bios_set_mode(machine, ctx.screen.text_mode);
    // The last screen the user saw is what a dump shows, not the cleared one.
    pc::show_final_screen(machine);
    if (!rules.keep_screen) {
      clear_screen(ctx, ctx.screen.dos_screen_attr);
      set_cursor(ctx, 0, 0);
    }
  }

  file_close_all(ctx);
  kbd_done(ctx);
  if (ctx.last_error == -1) {
    // Only an internal error reported on the screen ends so; the memory a
    // run could not have at its start was told on the console already.
    if (!rules.after_fatal.empty() && ctx.screen.owned) pc::console_write(machine, rules.after_fatal);
    return 1;
  }

  ctx.buffers.release();
  destroy_document_state(ctx);
  if (ctx.screen.owned) {
    if ((ctx.config.ConfigFlags & kConfigBlinkOn) && !rules.keep_screen) blink_on(ctx);
    pc::present(machine);
  }
  return ctx.last_error;
}

}  // namespace

int end_run(Context& ctx, const EndRules& rules) {
  if (ctx.services.run_ending) ctx.services.run_ending(ctx);
  // A status the host had to change (a dump it could not write) wins.
  return pc::finish_run(ctx.machine, shutdown_steps(ctx, rules));
}

}  // namespace htx
