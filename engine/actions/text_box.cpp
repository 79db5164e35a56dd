// TEXT: a pop-up box of the author's lines that waits for a key, a click
// or its time-out.
#include <algorithm>
#include <memory>
#include <new>

#include "engine/actions/performers.h"
#include "engine/context.h"
#include "engine/document/document_errors.h"
#include "engine/shell/timer.h"
#include "engine/ui/colours.h"
#include "engine/ui/input.h"

namespace htx {

namespace {

constexpr int kOkayColumn = 61;
constexpr int kOkayWidth = 8;  // "< Okay >"

struct BoxColours {
  int border;
  int text;
};

BoxColours colours_of_scheme(uint8_t scheme) {
  switch (scheme) {
    case 1: return {kFrameAndScrollbar, kNormalText};
    case 2: return {kMenuBorder, kMenuText};
    default: return {kMessageBorder, kMessageText};
  }
}

// A box of a damaged record may not lie on the screen at all.
bool box_on_screen(const TextRecord& box) {
  return box.top <= box.bottom && box.left <= box.right && box.bottom < pc::kTextRows &&
         box.right < pc::kTextCols;
}

}  // namespace

bool perform_text(Context& ctx, const RecordView& record) {
  TextRecord box;
  if (!decode_text(record.bytes, box)) return false;
  if (!box_on_screen(box)) {
    ctx.actions.failed_flag = 1;
    return true;
  }
  const BoxColours scheme = colours_of_scheme(box.scheme);
  const CursorPosition shadow = shadow_extent(box.bottom, box.right);
  // The button stands at a fixed column: a narrow box saves the cells it
  // covers beyond the box too, so that none is left on the screen.
  int save_right = shadow.col;
  if (box.okay_button) save_right = std::max(save_right, std::min(kOkayColumn + kOkayWidth - 1, pc::kTextCols - 1));
  std::unique_ptr<uint8_t[]> save(new (std::nothrow)
                                      uint8_t[size_t(rect_bytes(box.top, box.left, shadow.row, save_right))]);
  if (!save) {
    ctx.last_error = kErrNotEnoughMemory;
    return false;
  }
  save_rect(ctx, save.get(), box.top, box.left, shadow.row, save_right);

  const uint16_t text = colour(ctx, scheme.text);
  clear_window(ctx, box.top, box.left, box.bottom, box.right, text);
  if (box.frame != 0) draw_box(ctx, box.top, box.left, box.bottom, box.right, box.frame - 1, colour(ctx, scheme.border));
  draw_shadow(ctx, box.top, box.left, box.bottom, box.right, shadow.row, shadow.col);
  int row = box.top + (box.okay_button ? 2 : 1);
  for (std::string_view line : box.lines) {
    if (row >= pc::kTextRows) break;
    put_text_far(ctx, row++, box.text_col, text, line);
  }
  if (box.okay_button)
    put_button(ctx, colour(ctx, kMessageHilite), colour(ctx, kMessageText), "~Okay", kOkayColumn,
               box.bottom - 1, true);

  mouse_show(ctx, true);
  // key_wait gives 0 only when the run ended; the box then stays up.
  const bool ended = box.timeout != 0
                         ? wait_ticks(ctx, uint32_t(box.timeout) * 182 / 10) == WaitEnd::run_ended
                         : key_wait(ctx) == 0;
  if (ended) return false;
  mouse_show(ctx, false);
  restore_rect(ctx, save.get(), box.top, box.left, shadow.row, save_right);
  return true;
}

}  // namespace htx
