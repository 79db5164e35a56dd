// giflib, libpng and zlib are loaded when the graphics kit first reads a
// GIF, writes a PNG or unpacks a font, not when the program starts: a
// reader in a terminal that shows no picture needs none of them, and each
// library a start loads costs every start (see loaded_library.h). The
// functions the kit uses are defined here, each going on to the loaded
// library's own.
#pragma once

namespace htx {

// Load the library (at the first call; later calls are free). False when
// it cannot be had: the kit then fails as for a file it cannot read.
bool load_gif_library();
bool load_png_library();
bool load_zlib();

}  // namespace htx
