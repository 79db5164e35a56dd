// How a text cell's attribute looks on the adapter: the colour indexes of
// its two planes (into pc::kTextPalette), whether it blinks and whether it
// is underlined. Every presentation of the text screen (a terminal, the
// window, a screenshot) draws a cell by the same look.
#pragma once

#include <cstdint>

namespace htx::pc {

struct Look {
  int foreground = 7;
  int background = 0;
  bool blink = false;
  bool underline = false;
  bool operator==(const Look&) const = default;
};

// On a colour adapter: with `blink`, bit 7 blinks and the background has
// eight colours; without it bit 7 brightens the background.
Look colour_look(uint8_t attr, bool blink);
// On the monochrome adapter (video mode 7) attributes are looks rather than
// colours: normal, bright, reverse, underlined, invisible.
Look mono_look(uint8_t attr, bool blink);

}  // namespace htx::pc
