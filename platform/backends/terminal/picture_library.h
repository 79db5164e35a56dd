// libchafa (and with it GLib) is loaded at the first picture a terminal
// shows, not when the program starts: most runs show none, and loading it
// at every start costs more than drawing the first screen. The functions
// the picture painter uses are defined here, each going on to the loaded
// library's own (see platform/libs/loaded_library.h).
#pragma once

#include <string>

namespace htx::term {

// Loads the library and finds every function the painter calls; false with
// a reason when it cannot be had. Must succeed before the painter is made.
bool load_picture_library(std::string& error);

}  // namespace htx::term
