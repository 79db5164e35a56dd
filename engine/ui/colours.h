// The colour table: 36 slots of attributes, three palettes chosen from the
// display class, the working tables and the author's set.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

struct ColourTable {};

}  // namespace htx
