// Lines drawn by exclusive or over a picture: drawing the same line again
// takes it away, which is how the polygon editor's rubber band and its
// undo leave the picture as it was.
#pragma once

#include <cstdint>

#include "platform/kit/graphics.h"

namespace htx {

void xor_line(kit::Graphics& g, int x0, int y0, int x1, int y1, uint8_t colour);

}  // namespace htx
