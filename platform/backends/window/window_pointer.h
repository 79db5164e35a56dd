// A pointer event in the window given to the machine in its own units: the
// character cell in text modes, the pixel (inside the kit's mouse limits)
// in graphics modes.
#pragma once

#include "platform/pc/machine.h"

namespace htx::window {

// `inside` false: the pointer is beside the screen; then only buttons let
// go are taken (a button held for ever would hold the program with it).
// `x`, `y` are screen pixels at scale 1; `cell_height` the text font's.
// Returns true when the buttons changed.
bool pointer_to_machine(pc::Machine& m, bool inside, int x, int y, int buttons, int cell_height);

}  // namespace htx::window
