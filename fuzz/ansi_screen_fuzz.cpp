// Any bytes as an ANSI screen on a colour and a monochrome display: the
// interpreter ends, and writes nothing outside its 80 x 25 cells.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/content/ansi_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  htx::AnsiCells cells;
  htx::interpret_ansi(std::span<const uint8_t>(data, size), false, cells);
  htx::interpret_ansi(std::span<const uint8_t>(data, size), true, cells);
  return 0;
}
