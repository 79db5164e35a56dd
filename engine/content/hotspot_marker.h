// The marker ("goto point") that shows, without a mouse, which hotspot the
// keys have reached: a "?" cell on an ANSI screen, a white cross on a black
// one over a picture. What it covers is saved and put back when it moves.
#pragma once

#include <cstdint>
#include <span>

#include "engine/content/hotspots.h"
#include "platform/kit/graphics.h"

namespace htx {

// Direction 0 puts the marker on the index-th hotspot (the screen was just
// drawn, so nothing is taken away first); +1 and -1 move it to the next or
// previous one; -2 only takes it away. Does nothing when a mouse is present.
// Returns whether the marker is shown.
bool step_hotspot(HotspotState& state, int direction, int index, bool mouse_present,
                  const HotspotScreen& screen, kit::Graphics& graphics,
                  std::span<uint8_t> video_ram);

}  // namespace htx
