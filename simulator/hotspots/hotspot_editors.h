// The hotspot editors, started with Alt-H over a picture card: rectangles of
// cells drawn over an ANSI screen, or convex polygons drawn over a graphics
// screen, with the mouse. A saved hotspot is appended to HOTSPOT.LOG; the
// editor then returns to the card. One hotspot per call.
#pragma once

#include <cstdint>

namespace htx {

struct Context;
struct HotspotLog;

// `draw_setting` is the colour the shapes are drawn in (SET DRAW).
void edit_rectangle_hotspot(Context& ctx, HotspotLog& log, uint16_t draw_setting);
void edit_polygon_hotspot(Context& ctx, HotspotLog& log, uint16_t draw_setting);

}  // namespace htx
