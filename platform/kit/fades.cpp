#include "platform/kit/fades.h"

#include "platform/pc/machine.h"

namespace htx::kit {

namespace {

uint8_t between(uint8_t from, uint8_t to, int step) {
  return uint8_t(int(from) + (int(to) - int(from)) * step / kFadeSteps);
}

}  // namespace

void fade_palette(Graphics& g, pc::Machine& m, const Palette& to, int delay) {
  const Palette from = g.palette;
  for (int step = 1; step <= kFadeSteps; ++step) {
    for (size_t i = 0; i < g.palette.size(); ++i)
      g.palette[i] = {between(from[i].r, to[i].r, step), between(from[i].g, to[i].g, step),
                      between(from[i].b, to[i].b, step)};
    pc::present(m);
    if (delay > 0) pc::wait_ticks(m, uint32_t(delay), false);
  }
}

void fade_out(Graphics& g, pc::Machine& m, int delay) { fade_palette(g, m, Palette{}, delay); }

void fade_in(Graphics& g, pc::Machine& m, int page, int delay) {
  const Palette target = g.palette;
  g.palette = Palette{};
  set_visual_page(g, page);
  fade_palette(g, m, target, delay);
}

}  // namespace htx::kit
