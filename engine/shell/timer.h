// Timed waits and the beep: pauses counted in clock ticks (about 18.2 a
// second) that a key or a click cuts short, and the short tone the reading
// loop sounds for a refused command. A wait sleeps on the machine's clock;
// it never spins.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

namespace pc {
struct Machine;
}

struct TimerState {
  uint32_t countdown_end = 0;  // clock tick at which the countdown runs out
  bool countdown_running = false;
};

// How a timed wait ended: its time ran out, a key or click cut it short, or
// the run had already ended (the wait then does not wait at all).
enum class [[nodiscard]] WaitEnd { elapsed, cut_short, run_ended };

// Waits until `count` ticks have passed, a key is pressed (and taken) or,
// with a mouse, a button is pressed (then until it is released). Keys
// already waiting are discarded first. The machine's form: true when a key
// or click ended it.
WaitEnd wait_ticks(Context& ctx, uint32_t count);
bool timed_wait(pc::Machine& machine, uint32_t count, bool mouse_present);

// The same wait in two halves, so that the caller can work in between; the
// second half waits for what is left, and only Esc ends it early.
void start_tick_countdown(Context& ctx, uint32_t count);
WaitEnd finish_tick_countdown(Context& ctx);
void start_countdown(pc::Machine& machine, TimerState& timer, uint32_t count);
bool finish_countdown(pc::Machine& machine, TimerState& timer);  // true: Esc ended it

// A 55 Hz tone for two ticks.
void beep(Context& ctx);
void sound_beep(pc::Machine& machine);

}  // namespace htx
