// The four option words of the command line (grey, colour, no-save,
// no-mouse), read by start-up and by the configuration reader.
#pragma once

namespace htx {

struct ProgramOptions {
  bool grey = false;      // "g"
  bool colour = false;    // "c"
  bool no_save = false;   // "ns"
  bool no_mouse = false;  // "nm"
};

}  // namespace htx
