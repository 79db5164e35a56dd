// The window backend: the machine's screen in a window of its own (SDL2),
// its keys, mouse and wheel read there, its tones through the audio device.
#pragma once

#include <memory>
#include <string>

#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace htx {

struct WindowSettings {
  int scale = 0;          // the whole multiple; 0: the largest that fits the window
  std::string font_file;  // the text font; empty: the console font
  bool fullscreen = false;
  bool mute = false;      // no sound aloud (the tones keep their time)
};

// Opens the window and makes it the machine's host (and, when sound is
// wanted and a device opens, its sound). Null with one line in `error` when
// there is no display, the window cannot open, or the font cannot be read.
std::unique_ptr<pc::Host> make_window_host(pc::Machine& machine, const WindowSettings& settings,
                                           std::string& error);

}  // namespace htx
