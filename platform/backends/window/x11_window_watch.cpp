#include "platform/backends/window/x11_window_watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace htx::window {
namespace {

// Xlib's error handler is one per process, so this state is too.
XErrorHandler earlier_handler = nullptr;
::Window watched = 0;
bool gone = false;
bool installed = false;

int on_x_error(Display* display, XErrorEvent* error) {
  // After the window is gone every request about it fails (a bad window, a
  // bad drawable, OpenGL's own bad drawable for a frame on its way); none
  // of them matter any more.
  if (error->resourceid == watched ||
      (gone && (error->error_code == BadWindow || error->error_code == BadDrawable))) {
    gone = true;
    return 0;
  }
  return earlier_handler ? earlier_handler(display, error) : 0;
}

}  // namespace

void watch_x11_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  gone = false;
  if (!installed) {
    earlier_handler = XSetErrorHandler(&on_x_error);
    installed = true;
  }
}

void stop_watching_x11_window() {
  if (installed) XSetErrorHandler(earlier_handler);
  installed = false;
  watched = 0;
}

bool x11_window_gone() { return gone; }

}  // namespace htx::window
