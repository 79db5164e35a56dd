// The colour setup screen's miniature reading screen: 23 rows of 46 cells
// (screen rows 1-23, columns 1-46), each cell a character and the colour
// slot it is drawn in, so that a change of a slot shows at once.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

namespace mockup {
constexpr int kTop = 1, kBottom = 23, kLeft = 1, kRight = 46;
}  // namespace mockup

// The slot of a mock-up cell (screen row and column inside the mock-up).
int mockup_slot(int row, int col);

// Draws every cell of the mock-up in its slot's current colour.
void draw_mockup(Context& ctx);

}  // namespace htx
