#include "simulator/hotspots/hotspot_screens.h"

#include <array>
#include <cstring>
#include <string_view>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "engine/ui/field_edit.h"

namespace htx {
namespace {

constexpr int kDoubleLineBox = 1;

struct ScreenLine {
  int row;
  int col;
  std::string_view text;
};

// What differs between the two editors' instructions, line by line; the
// lines both share follow.
constexpr std::array<ScreenLine, 10> kRectangleLines = {{
    {3, 10, "An ANSI HOTSPOT consists of one or more rectangles."},
    {5, 10, "1: Start pointer at upper left corner of desired rectangle."},
    {6, 10, "2: Press and hold down the left mouse button, then"},
    {7, 10, "3: Move mouse pointer to lower right corner, and"},
    {8, 10, "4: Release left button to close the rectangle."},
    {12, 12, "with the left button (after step 4)."},
    {13, 10, "- To add another rectangle to the same hotspot, press"},
    {14, 12, "<Space> and repeat steps 1-4."},
    {15, 10, "- To cancel the previous rectangle in the current hotspot,"},
    {16, 12, "click the right button."},
}};
constexpr std::array<ScreenLine, 10> kPolygonLines = {{
    {3, 10, "A GRAPHIC HOTSPOT consists of one or more convex polygons."},
    {5, 10, "1: Click left button on a corner of desired polygon."},
    {6, 10, "2: Click on two or more additional corners."},
    {7, 10, "3: Press <Enter> to close the hotspot (Varkon connects"},
    {8, 10, "   the first and last corners)."},
    {12, 12, "with the left button (after step 3)."},
    {13, 10, "- To add another polygon to the same hotspot, press"},
    {14, 12, "<Space> and repeat steps 1-3."},
    {15, 10, "- To cancel the previous corner in the current polygon,"},
    {16, 12, "click the right button."},
}};
constexpr std::array<ScreenLine, 4> kSharedLines = {{
    {10, 10, "Optional:"},
    {11, 10, "- To set the \"goto point\" for a hotspot, click on it"},
    {18, 10, "Press <Enter> to save the new hotspot to HOTSPOT.LOG.  Or..."},
    {19, 10, "Press <Esc> to cancel.  For more details, see Help in VK.EXE!"},
}};

}  // namespace

Outcome show_hotspot_instructions(Context& ctx, HotspotEditorKind kind) {
  const uint16_t text = colour(ctx, kMessageText);
  clear_window(ctx, 2, 6, 23, 73, text);
  draw_box(ctx, 2, 6, 23, 73, kDoubleLineBox, colour(ctx, kMessageBorder));
  const auto& own = kind == HotspotEditorKind::rectangles ? kRectangleLines : kPolygonLines;
  for (const ScreenLine& line : own) put_text(ctx, line.row, line.col, text, line.text);
  for (const ScreenLine& line : kSharedLines) put_text(ctx, line.row, line.col, text, line.text);
  put_text(ctx, 21, 26, colour(ctx, kMessageHilite), "Press any key to continue...");
  pc::present(ctx.machine);
  return key_wait(ctx) == 0 && run_ended(ctx) ? Outcome::run_ended : Outcome::done;
}

bool describe_hotspot(Context& ctx) {
  const uint16_t text = colour(ctx, kMenuText);
  const uint16_t border = colour(ctx, kMenuBorder);
  clear_window(ctx, 8, 5, 16, 74, text);
  draw_box(ctx, 8, 5, 16, 74, kDoubleLineBox, border);
  put_cell(ctx, 11, 5, 0xC7, border);
  for (int col = 6; col <= 73; ++col) put_cell(ctx, 11, col, 0xC4, border);
  put_cell(ctx, 11, 74, 0xB6, border);
  put_text(ctx, 14, 9, text, "[");
  put_text(ctx, 14, 70, text, "]");
  const DocumentState& doc = *ctx.document;
  const std::string card = std::to_string(doc.current_topic) + "-" + std::to_string(doc.current_card + 1);
  put_text(ctx, 10, 9, text, "Hotspot in card " + card + ".  Data will be saved to HOTSPOT.LOG");
  put_text(ctx, 13, 9, text, "Describe:");
  ctx.error_text.clear();
  std::array<char, 61> typed{};
  const int answer = field_edit(ctx, 14, 10, 60, 60, {}, colour(ctx, kEntryField), text, typed.data());
  if (answer != 1) return false;
  ctx.error_text.assign(typed.data(), strnlen(typed.data(), typed.size()));
  return true;
}

}  // namespace htx
