// SDL2 and Xlib are loaded when a window is first wanted, not when the
// program starts: linked in the ordinary way they bring some forty shared
// libraries (audio servers, Wayland, D-Bus, ...) into every start of the
// program, the terminal's too, and that cost several times what all the
// rest of a start costs. The SDL and Xlib functions the window uses are
// defined here, each going on to the loaded library's own; the compiler
// checks every one against the library's declaration.
#pragma once

#include <string>

namespace htx {

// Loads both libraries and finds every function the window calls; false
// with a one-line reason when one cannot be had (no SDL2 installed). Must
// succeed before any SDL or Xlib call; later calls are free.
bool load_window_libraries(std::string& error);

}  // namespace htx
