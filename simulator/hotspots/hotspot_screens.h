// The two text screens of the hotspot editors: the instructions (F1) and
// the box that asks for the new hotspot's description.
#pragma once

#include <string>

#include "engine/ui/input.h"

namespace htx {

struct Context;

enum class HotspotEditorKind { rectangles, polygons };

// Covers the card with the instructions of this editor and waits for a key
// or a click. The caller shows the card again.
Outcome show_hotspot_instructions(Context& ctx, HotspotEditorKind kind);

// Asks for the description of the hotspot of the current card (at most 60
// characters): true when Enter confirmed it. The text is left in
// error_text, empty after Esc.
bool describe_hotspot(Context& ctx);

}  // namespace htx
