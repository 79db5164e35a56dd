// The video DAC: 256 colour registers of 6 bits per channel, and the
// palettes a graphics mode starts with.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit/modes.h"

namespace htx::kit {

struct Dac {
  uint8_t r = 0;  // 0..63
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Dac&) const = default;
};

using Palette = std::array<Dac, 256>;

// An 8-bit colour channel of a picture file as the DAC holds it.
constexpr uint8_t dac_from_8bit(uint8_t v) { return v >> 2; }
// A DAC channel as 8-bit RGB (63 shows as 255, 0 as 0).
constexpr uint8_t dac_to_8bit(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }

// The EGA/VGA default colours of the 16-colour modes, the VGA default
// palette in the 256-colour modes, the BIOS colours of the CGA and
// two-colour modes; registers the mode does not use are black.
Palette default_palette(const ModeInfo& mode);

// The 256 registers of the VGA's power-on palette.
const Palette& vga_default_palette();

}  // namespace htx::kit
