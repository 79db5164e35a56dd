#include "simulator/hotspots/editor_signals.h"

#include "engine/context.h"
#include "engine/shell/timer.h"

namespace htx {
namespace {

constexpr uint32_t kSignalHz = 880;
constexpr uint32_t kSignalTicks = 3;

void high_tone(Context& ctx) {
  pc::Machine& m = ctx.machine;
  m.speaker.frequency = kSignalHz;
  pc::speaker_beep(m, kSignalHz, kSignalTicks);
  pc::wait_ticks(m, kSignalTicks, false);
  m.speaker.frequency = 0;
}

}  // namespace

void signal_ready(Context& ctx) {
  high_tone(ctx);
  start_tick_countdown(ctx, kSignalTicks);
  (void)finish_tick_countdown(ctx);
  high_tone(ctx);
}

void signal_cancelled(Context& ctx) { high_tone(ctx); }

}  // namespace htx
