// ANSI screens: a text file of characters and ESC [ control sequences,
// interpreted into an 80 x 25 buffer of character/attribute cells that is
// then copied to the screen whole.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace htx {

constexpr size_t kAnsiLargestFile = 12288;  // what work_buffer holds
using AnsiCells = std::array<uint8_t, 4000>;

// Interprets `file` into `cells` (blanks in attribute 07 first). False when
// the screen is not to be shown: a file larger than kAnsiLargestFile, or a
// cursor position outside the screen. `monochrome` is a monochrome-class
// display (reset keeps the colours; underline exists).
bool interpret_ansi(std::span<const uint8_t> file, bool monochrome, AnsiCells& cells);

}  // namespace htx
