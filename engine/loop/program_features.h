// Screens the reading loop opens that belong to one program, not to the
// engine: the reader has a menu bar, the simulator has none. The engine may
// not reach up into a program's own code, so each program installs what it
// has here at start-up; a hook left empty makes the loop refuse its command
// with the beep.
#pragma once

#include <functional>

namespace htx {

struct Context;

struct ProgramFeatures {
  // The menu bar alone (Esc): the command chosen, 0 when the user left
  // without a choice.
  std::function<int(Context&)> menu;
};

}  // namespace htx
