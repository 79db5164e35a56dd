#include "engine/shell/timer.h"

#include <algorithm>

#include "engine/context.h"
#include "platform/pc/key_words.h"

namespace htx {
namespace {

// Esc cuts a countdown short; no other key does.
constexpr uint16_t kEscKey = pc::key_of(pc::KeyName::Esc);
constexpr int kBeepHz = 55;
constexpr uint32_t kBeepTicks = 2;

void discard_keys(pc::Machine& machine) {
  while (pc::bios_key_ready(machine)) pc::bios_key_poll(machine);
}

void wait_for_release(pc::Machine& machine) {
  // Without a host nothing can ever let the button go.
  while (machine.host && !machine.input_ended && pc::mouse_poll(machine).buttons != 0) {
  }
}

}  // namespace

bool timed_wait(pc::Machine& machine, uint32_t count, bool mouse_present) {
  discard_keys(machine);
  const uint32_t end = pc::clock_ticks(machine) + count;
  while (pc::clock_ticks(machine) < end) {
    // With a mouse the wait goes a tick at a time so that a click is seen
    // while it runs; without one a key alone can end it.
    const uint32_t left = end - pc::clock_ticks(machine);
    pc::wait_ticks(machine, mouse_present ? 1 : left, true);
    if (pc::bios_key_ready(machine)) {
      pc::bios_key_poll(machine);
      return true;
    }
    if (mouse_present && machine.mouse.changed && pc::mouse_poll(machine).buttons != 0) {
      wait_for_release(machine);
      return true;
    }
  }
  return false;
}

WaitEnd wait_ticks(Context& ctx, uint32_t count) {
  if (run_ended(ctx)) return WaitEnd::run_ended;
  return timed_wait(ctx.machine, count, ctx.input.mouse_state > 0) ? WaitEnd::cut_short
                                                                   : WaitEnd::elapsed;
}

void start_countdown(pc::Machine& machine, TimerState& timer, uint32_t count) {
  timer.countdown_end = pc::clock_ticks(machine) + count;
  timer.countdown_running = true;
}

bool finish_countdown(pc::Machine& machine, TimerState& timer) {
  bool cut = false;
  while (!cut && pc::clock_ticks(machine) < timer.countdown_end) {
    pc::wait_ticks(machine, timer.countdown_end - pc::clock_ticks(machine), true);
    // Keys other than Esc do not shorten the pause; they are used up here.
    while (!cut && pc::bios_key_ready(machine)) cut = pc::bios_key_poll(machine) == kEscKey;
  }
  timer.countdown_running = false;
  return cut;
}

void start_tick_countdown(Context& ctx, uint32_t count) { start_countdown(ctx.machine, ctx.timer, count); }

WaitEnd finish_tick_countdown(Context& ctx) {
  if (run_ended(ctx)) {
    ctx.timer.countdown_running = false;
    return WaitEnd::run_ended;
  }
  return finish_countdown(ctx.machine, ctx.timer) ? WaitEnd::cut_short : WaitEnd::elapsed;
}

void sound_beep(pc::Machine& machine) {
  machine.speaker.frequency = kBeepHz;
  pc::speaker_beep(machine, kBeepHz, kBeepTicks);
  pc::wait_ticks(machine, kBeepTicks, false);
  machine.speaker.frequency = 0;
}

void beep(Context& ctx) { sound_beep(ctx.machine); }

}  // namespace htx
