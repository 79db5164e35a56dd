// Setting a video mode on the machine: a text mode through the BIOS, a
// graphics mode through the kit, so that video_mode and the frame buffer
// always agree.
#pragma once

namespace htx::pc {
struct Machine;
}

namespace htx::kit {

// False (nothing changed) for a mode the display cannot show.
bool set_video_mode(pc::Machine& m, int mode);

// Whether the display shows the mode: the text modes its adapter has, the
// graphics modes of the kit's table that it answers.
bool video_mode_available(const pc::Machine& m, int mode);

}  // namespace htx::kit
