// The colour setup screen: a miniature reading screen drawn in the colour
// slots' colours and a box of every attribute the palette in use can show.
// The user picks a slot in the mock-up and an attribute in the box and sees
// the change at once; the result is kept (F10), cancelled (Esc) or saved
// to the configuration file (F7).
#pragma once

namespace htx {

struct Context;

// Runs the screen until the user leaves it; the slots hold the chosen
// colours afterwards (those of entry after a cancel). The caller draws the
// reading screen again.
void colour_setup(Context& ctx);

}  // namespace htx
