// On X11 a window can be destroyed from outside (xkill-like tools, a
// window manager's "destroy"), not only asked to close. Xlib's default
// answer to the errors that follow is to end the process at once with
// status 1, so the program's own shutdown would never run. This watch
// takes those errors for the one window and reports the window as gone.
#pragma once

#include <SDL.h>

namespace htx::window {

// Starts watching `window` (nothing happens on other video drivers).
void watch_x11_window(SDL_Window* window);
void stop_watching_x11_window();
// The watched window was destroyed from outside.
bool x11_window_gone();

}  // namespace htx::window
