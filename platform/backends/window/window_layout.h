// Where the screen stands in the window: a whole multiple of its size (the
// one asked for, else the largest that fits), centred, the rest black. The
// same maths turns a pointer position in the window back into the screen's
// pixels.
#pragma once

namespace htx::window {

struct Layout {
  int scale = 1;
  int x = 0;  // the screen's top-left corner in the window
  int y = 0;
  int width = 0;  // the screen's size in the window
  int height = 0;
};

// `fixed_scale` 0: the largest multiple that fits (at least 1).
Layout fit_screen(int screen_width, int screen_height, int window_width, int window_height,
                  int fixed_scale);

// The screen pixel under a window position; false when it is beside the
// screen (in the black border).
bool screen_pixel(const Layout& layout, int window_x, int window_y, int& x, int& y);

// The window size for a screen at a multiple, and the largest multiple of a
// screen that fits a desktop (at least 1).
int largest_scale(int screen_width, int screen_height, int desktop_width, int desktop_height);

}  // namespace htx::window
