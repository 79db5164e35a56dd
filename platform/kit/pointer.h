// The mouse pointer's shapes, as a mouse driver draws them: a 16 x 16 image
// of two masks over the screen (each pixel ANDed with the screen mask, then
// XORed with the cursor mask), or, in text modes, a cell whose character and
// attribute are ANDed and XORed the same way. The program only chooses the
// shape (Graphics::pointer); a backend that draws its own pointer (the
// window) composes it over a copy of what it presents, never into the
// frame buffer or video memory, so no dump ever shows it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace htx::kit {

enum class PointerShape {
  arrow,          // graphics screens
  hand,           // graphics screens, over a hotspot
  text_cell,      // text screens: the cell's colours inverted
  question_cell,  // an ANSI screen, over a hotspot: "?" in black on white
};

struct PointerImage {
  std::array<uint16_t, 16> screen_mask{};  // bit 15 is the leftmost pixel
  std::array<uint16_t, 16> cursor_mask{};
  int hot_x = 0;  // the pixel of the image the pointer's position names
  int hot_y = 0;
  int pixel_bits = 1;  // bits of a mask per pixel: 2 in the CGA modes (8 pixels wide)
  int width() const { return 16 / pixel_bits; }
};

// The image of a graphics shape in a mode: the modes below 7 (CGA) take
// the second pair, whose pixels are two bits of each mask word.
const PointerImage& pointer_image(PointerShape shape, int mode);

struct TextPointer {
  uint16_t screen_mask;  // over the cell as attribute (high byte) and character
  uint16_t cursor_mask;
};
TextPointer text_pointer(PointerShape shape);

// The cell as the pointer shows it.
uint16_t cell_under_text_pointer(uint16_t cell, PointerShape shape);

// Draws the pointer at (x, y) over indexed pixels `width` x `height`, as
// the driver would: AND with the screen mask, XOR with the mode's highest
// colour (`colours` - 1) where the cursor mask is set. Clipped at the edges.
void compose_pointer(std::span<uint8_t> pixels, int width, int height, int colours,
                     const PointerImage& image, int x, int y);

}  // namespace htx::kit
