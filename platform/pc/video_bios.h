// The video BIOS questions the engine asks at start-up and around mode
// changes, answered for the display the machine pretends to have: the display
// combination (video function 1Ah/00h), the EGA information (video function
// 12h, BL = 10h), which text modes the adapter can show, and how large each
// graphics mode is in pixels.
#pragma once

#include <cstdint>
#include <optional>

namespace htx::pc {

struct Machine;

// Video function 1Ah/00h. `al` is 1Ah when the BIOS knows the function (VGA
// and MCGA); then `active_display` holds the active display code. Older
// BIOSes leave AL as it was (00h).
struct DisplayCombination {
  uint8_t al;
  uint8_t active_display;
};
DisplayCombination bios_display_combination(const Machine& m);

// Video function 12h with BL = 10h. Without an EGA BIOS the registers come
// back unchanged (BL = 10h); otherwise BH is 0 for a colour monitor and 1 for
// a monochrome one, and BL the memory size code (3: 256 KB).
struct EgaInformation {
  uint8_t bh;
  uint8_t bl;
};
EgaInformation bios_ega_information(const Machine& m);

// True for the BIOS text modes the engine uses (2, 3 and 7).
bool is_text_mode(int mode);

// Whether the adapter can show this text mode: a monochrome-only adapter
// (MDA, an EGA on a monochrome monitor) has mode 7 alone.
bool text_mode_available(const Machine& m, int mode);

// Largest pixel coordinates of a graphics mode (width - 1, height - 1);
// nothing for a text mode or a mode the machine does not know.
struct ModeExtent {
  int max_x;
  int max_y;
};
std::optional<ModeExtent> graphics_mode_extent(int mode);

}  // namespace htx::pc
