// Palette fades: the DAC moved step by step from one palette to another,
// the screen presented after each step and a timed wait of `delay` clock
// ticks between steps (virtual ticks headless, so a headless fade takes no
// real time).
#pragma once

#include "platform/kit/graphics.h"

namespace htx::pc {
struct Machine;
}

namespace htx::kit {

constexpr int kFadeSteps = 16;

// From the current palette to `to`.
void fade_palette(Graphics& g, pc::Machine& m, const Palette& to, int delay);
// To black.
void fade_out(Graphics& g, pc::Machine& m, int delay);
// Shows `page` black and brings it up to the palette it was drawn with.
void fade_in(Graphics& g, pc::Machine& m, int page, int delay);

}  // namespace htx::kit
