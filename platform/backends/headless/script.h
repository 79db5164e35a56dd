// The input script of the headless backend: whitespace-separated tokens, `#`
// to the end of a line a comment. Parsed once, before the run, into the
// steps the host hands out one at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace htx::headless {

struct ScriptStep {
  enum class Kind {
    key,        // word into the key queue, `shift` held while it is pending
    shift_down, // the Shift key pressed and held
    shift_up,
    move,       // the pointer moves to x, y
    press,      // button `button` goes down at x, y
    release,    // and up
    click,      // press, seen by a mouse poll, then release
    wait,       // `ticks` clock ticks pass
    dump,       // the screen written to `file` now
    screenshot, // a PNG of the screen as the window draws it written to `file` now
  };
  Kind kind = Kind::key;
  uint16_t word = 0;
  uint8_t shift = 0;
  int x = 0;
  int y = 0;
  int button = 1;     // 1 left, 2 right
  uint32_t ticks = 0;
  std::string file;
  int line = 0;       // where the token stands in the script
};

// False with "line N: ..." naming the bad token in `error`.
bool parse_script(std::string_view text, std::vector<ScriptStep>& steps, std::string& error);

}  // namespace htx::headless
