// What a backend does for the machine: show it and feed it input. The engine
// never sees a backend; it sees the Machine, which calls its Host when a poll
// finds nothing pending or when time must pass.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace htx::pc {

struct Machine;

class Host {
 public:
  virtual ~Host() = default;

  // A keyboard or mouse poll found nothing pending: let time pass (one tick
  // of the virtual clock headless, a short wait on real input otherwise) and
  // take in whatever input arrives. When no input can ever come again the
  // host sets machine.input_ended.
  virtual void idle(Machine& machine) = 0;

  // Let `ticks` clock ticks pass. When `key_ends` and a key arrives first the
  // wait ends early (the key stays queued). Returns true when a key ended it.
  virtual bool wait_ticks(Machine& machine, uint32_t ticks, bool key_ends) = 0;

  // Bring what the user sees up to date with video_ram, cursor and mode.
  virtual void present(Machine& machine) = 0;

  // Text for the console before the screen is taken over (the version
  // text, "Not enough memory"): DOS printed it character by character.
  virtual void console_write(Machine& machine, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }

  // The beep was sounded (the machine has already counted it).
  virtual void beep(Machine& machine) {}

  // An external program is about to take the screen and keyboard, and has
  // finished with them; resume redraws everything from video_ram.
  virtual void suspend(Machine& machine) {}
  virtual void resume(Machine& machine) {}
  // Whether such a program gets the user's terminal. When not (headless, a
  // window) its input is /dev/null and its output goes to standard error,
  // so that it can neither read a key script nor write over a dump.
  virtual bool lends_terminal() const { return false; }

  // The program is ending: called once, before the screen is cleared for the
  // last time, then again with the exit status just before the process ends.
  virtual void before_final_clear(Machine& machine) {}
  virtual void finish(Machine& machine, int status) {}
};

}  // namespace htx::pc
