// What the dialog engine's drawing and its run loop share.
#pragma once

#include <string_view>

#include "engine/ui/dialog.h"

namespace htx {

// The text of entry `index` of the dialog's group texts (empty when none).
std::string_view group_text(Context& ctx, const Dialog& dialog, int index);
// The group of an item of code 100 and up, or null.
DialogGroup* item_group(const Dialog& dialog, int item);
bool item_has_label(const Dialog& dialog, int item);
// Redraws one item with or without the focus.
void draw_item(Context& ctx, const Dialog& dialog, int item, bool focused);
// When the focus has moved since it was last drawn, redraws both items.
void update_focus_display(Context& ctx, Dialog& dialog);

}  // namespace htx
