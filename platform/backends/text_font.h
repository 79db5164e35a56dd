// The font text modes are drawn with in the window and in a screenshot:
// the system's 8 x 16 console font, or the PSF font of --font, whose
// missing code page 437 characters are taken from the console font of its
// height where there is one.
#pragma once

#include <string>

#include "platform/kit/font.h"

namespace htx {

// False with one line in `error` when the named font cannot be read (or, with
// no name, when the system has no console font at all). A font that still
// lacks characters after the gaps are filled is loaded, and `missing` says
// how many of the 256 it draws blank.
bool load_text_font(const std::string& font_file, kit::GlyphTable& font, int& missing,
                    std::string& error);

}  // namespace htx
