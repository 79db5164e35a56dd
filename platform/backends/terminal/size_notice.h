// What a terminal too small for the PC's 80 x 25 screen shows instead of it.
#pragma once

#include <string>

namespace htx::term {

constexpr const char* kSizeNoticeText =
    "This program needs a terminal of at least 80 columns and 25 lines.";

// The bytes that clear the terminal and show the notice, wrapped to its
// width, with the size it has now.
std::string size_notice(int cols, int rows);

}  // namespace htx::term
