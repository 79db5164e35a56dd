// What a backend does for the machine, in three parts: input (keys, mouse,
// and letting time pass while the program waits), display (showing the
// machine's visible state) and sound (tones of a frequency and a length).
// The engine never sees a backend; it sees the Machine, which calls these
// when a poll finds nothing pending, when time must pass, when the screen
// is to be shown and when the speaker sounds.
//
// A backend that shows a screen and reads the keyboard is a Host (input and
// display together, since both go through one terminal or one window, and
// both are lent out while another program runs). Sound stands apart: the
// same tones may go to an audio device, to a log, or nowhere, whichever
// backend shows the screen.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace htx::pc {

struct Machine;

class Input {
 public:
  virtual ~Input() = default;

  // A keyboard or mouse poll found nothing pending: let time pass (one tick
  // of the virtual clock headless, a short wait on real input otherwise) and
  // take in whatever input arrives. When no input can ever come again the
  // input calls pc::end_of_input(machine).
  virtual void idle(Machine& machine) = 0;

  // Let `ticks` clock ticks pass. When `key_ends` and a key arrives first the
  // wait ends early (the key stays queued). Returns true when a key ended it.
  virtual bool wait_ticks(Machine& machine, uint32_t ticks, bool key_ends) = 0;
};

class Display {
 public:
  virtual ~Display() = default;

  // Bring what the user sees up to date with the machine's visible state
  // (pc::visible_screen: the text cells and cursor now; the frame buffer,
  // palette, mode and page once graphics modes exist).
  virtual void present(const Machine& machine) = 0;

  // Text for the console before the screen is taken over (the version
  // text, "Not enough memory"): DOS printed it character by character.
  virtual void console_write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }

  // What the program is showing, in a few words (the document's name), for
  // a window title or a terminal title. Empty: nothing in particular.
  virtual void set_title(std::string_view title) {}

  // Text the user copied (UTF-8), for the desktop's clipboard where the
  // display can reach it (a terminal through OSC 52, a window its own).
  virtual void set_clipboard(std::string_view text) {}
};

// Where a tone comes from: a terminal can ring its bell for the speaker's
// beep but has no way to play a tune.
enum class ToneSource { speaker, music };

// One tone of the speaker or of music: `hz` 0 is a rest.
struct Tone {
  uint32_t tick = 0;  // the clock tick at which it starts
  uint32_t hz = 0;
  uint32_t ms = 0;
  ToneSource source = ToneSource::speaker;
};

class Sound {
 public:
  virtual ~Sound() = default;
  // A tone starts now; the caller lets its length pass on the clock.
  virtual void play(const Tone& tone) = 0;
};

// Sees the screen at the moments a run settles, without showing anything:
// the screen dump is one.
class DisplayObserver {
 public:
  enum class Moment {
    input_ended,  // no input will come again; the screen as it stands
    final_screen, // the program ends: its last screen, before it is cleared
  };
  virtual ~DisplayObserver() = default;
  virtual void screen_settled(const Machine& machine, Moment moment) = 0;
};

class Host : public Input, public Display {
 public:
  // An external program is about to take the screen and keyboard, and has
  // finished with them; resume redraws everything from the machine.
  virtual void suspend(Machine& machine) {}
  virtual void resume(Machine& machine) {}
  // Whether such a program gets the user's terminal. When not (headless, a
  // window) its input is /dev/null and its output goes to standard error,
  // so that it can neither read a key script nor write over a dump.
  virtual bool lends_terminal() const { return false; }

  // The user's own requests of the place the program runs in, made with a
  // key no mode of the program claims: stop the program for a while and go
  // back to the shell (Ctrl-Z in a terminal, as `less` does; returns once
  // the program runs again, its screen shown again), and draw the whole
  // screen again (Ctrl-L).
  virtual void stop_for_shell(Machine& machine) {}
  virtual void redraw(Machine& machine) {}
  // Alt-Enter: a window goes full screen or back. False: no such thing here.
  virtual bool toggle_fullscreen(Machine& machine) { return false; }

  // The program is ending: called when a poll finds the input over and
  // before the screen is cleared for the last time (a host keeps the first
  // look: that is the last screen), then with the exit status just before
  // the process ends.
  virtual void before_final_clear(Machine& machine) {}
  virtual void finish(Machine& machine, int status) {}
};

}  // namespace htx::pc
