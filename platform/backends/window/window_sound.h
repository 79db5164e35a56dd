// The machine's tones through SDL audio: speaker beeps and music alike, as
// a square wave. Without an audio device, or when sound is not wanted, no
// device is opened and the tones keep only their time (the machine's clock
// lets their length pass either way).
#pragma once

#include <memory>

#include "platform/pc/host.h"

namespace htx::window {

// Whether sound may be played aloud: not with --mute, and not over SSH
// without a display of the user's own machine (the sound would come out of
// the server, where nobody listens). `ssh_connection`, `display` and
// `wayland_display` are the environment's values or null.
bool sound_aloud(bool mute, const char* ssh_connection, const char* display,
                 const char* wayland_display);

// Null when no audio device opens.
std::unique_ptr<pc::Sound> open_window_sound();

}  // namespace htx::window
