// How the sixteen colours of the VGA text palette reach a terminal: exactly in
// 24-bit colour where the terminal has it, as the nearest of the xterm 256
// colours, or as the nearest of the ANSI 16 or 8; on a terminal without
// colours, as bold, reverse, underline and blink, the way a monochrome
// display shows its attributes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/attribute_look.h"
#include "platform/pc/text_palette.h"

namespace htx::term {

enum class ColourDepth { truecolor, indexed256, ansi16, ansi8, monochrome };

// A colour as a terminal takes it; the VGA text colours are
// pc::kTextPalette.
using Rgb = pc::Rgb8;

// COLORTERM "truecolor"/"24bit" wins; else the colours terminfo reports for
// TERM (a negative count when unknown, then a "256color" TERM still counts;
// 0 when the entry has no colours at all). xterm's 8-colour entry gets the
// sixteen colours that every emulator answering to it shows.
ColourDepth choose_colour_depth(std::string_view colorterm, std::string_view term,
                                int terminfo_colours);

// The xterm 256-colour index (16-255, never the user-themed first sixteen)
// nearest to a colour.
int nearest_xterm256(Rgb colour);

// ANSI colour number 0-7 and whether it is the bright half, for a VGA index.
struct AnsiColour {
  int number;
  bool bright;
};
AnsiColour ansi_for_vga(int vga_index);

// How a cell is drawn (the adapter's look of its attribute): VGA colour
// indexes for the two planes and the terminal's own blink and underline.
using pc::Look;
using pc::colour_look;
using pc::mono_look;

// The complete SGR sequence, from a reset, that draws a look.
void append_look_sgr(std::string& out, const Look& look, ColourDepth depth);
// Only what differs between two looks (nothing when they draw alike).
void append_look_change(std::string& out, const Look& from, const Look& to, ColourDepth depth);

// Appends the complete SGR sequence (starting from a reset) that draws a cell
// of attribute `attr`. With `blink`, bit 7 blinks and the background has
// eight colours; without it bit 7 brightens the background.
void append_attribute_sgr(std::string& out, uint8_t attr, bool blink, ColourDepth depth);

// The same for the monochrome adapter.
void append_mono_attribute_sgr(std::string& out, uint8_t attr, bool blink, ColourDepth depth);

}  // namespace htx::term
