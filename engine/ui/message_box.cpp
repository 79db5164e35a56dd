// The modal message box and the fatal internal-error report.
#include <algorithm>

#include "engine/context.h"
#include "engine/ui/messages.h"

namespace htx {
namespace {

constexpr int kDoubleFrame = 1;  // box style 1, the double line
// The box's shadow then falls on the last screen row.
constexpr int kMessageBoxMaxLines = 12;

bool closes_box(uint16_t key) { return key == keys::kEnter || key == keys::kKpEnter; }

}  // namespace

Outcome msg_box(Context& ctx, int message, std::string_view arg) {
  // A box nobody can close is not put up.
  if (run_ended(ctx)) return Outcome::run_ended;
  int left_column = 0;
  // Lines past what the screen can hold under the box are not shown.
  const int lines = std::min(msg_compose(ctx, message, arg, left_column, kMessageBoxMaxLines), kMessageBoxMaxLines);
  const std::string_view button = msg_text(ctx, ctx.messages.catalogue->okay_text);
  const MessageBoxLayout box = message_box_layout(lines, button);

  // The box and its shadow (one row below, two columns right).
  const CursorPosition shadow = shadow_extent(box.bottom, box.right);
  const int save_bottom = shadow.row;
  const int save_right = shadow.col;
  std::vector<uint8_t>& save = ctx.buffers.screen_save;
  const size_t save_bytes = static_cast<size_t>(rect_bytes(box.top, box.left, save_bottom, save_right));
  if (save.size() < save_bytes) save.resize(save_bytes);
  const CursorPosition cursor = hide_cursor(ctx);
  save_rect(ctx, save.data(), box.top, box.left, save_bottom, save_right);

  const uint16_t text_colour = colour(ctx, kMessageText);
  clear_window(ctx, box.top, box.left, box.bottom, box.right, text_colour);
  draw_box(ctx, box.top, box.left, box.bottom, box.right, kDoubleFrame, colour(ctx, kMessageBorder));
  draw_shadow(ctx, box.top, box.left, box.bottom, box.right, save_bottom, save_right);
  put_hot_text(ctx, box.button_row, box.button_col, text_colour, colour(ctx, kMessageHilite), button);
  const std::vector<std::string>& text = ctx.messages.composed.lines;
  for (int i = 0; i < lines; ++i) put_text(ctx, 9 + i, left_column, text_colour, text[i]);

  mouse_show(ctx, true);
  for (;;) {
    const uint16_t key = key_poll(ctx);
    if (closes_box(key)) break;
    if (key == 0 && ctx.input.mouse_state > 0 && mouse_read(ctx).buttons != 0) {
      if (mouse_wait_release(ctx) == Outcome::run_ended) return Outcome::run_ended;
      break;
    }
    if (run_ended(ctx)) return Outcome::run_ended;
  }
  mouse_show(ctx, false);
  restore_rect(ctx, save.data(), box.top, box.left, save_bottom, save_right);
  set_cursor(ctx, cursor.row, cursor.col);
  return Outcome::done;
}

void fatal_error(Context& ctx, std::string_view text) {
  ctx.error_text.assign(text.substr(0, std::min<size_t>(text.size(), kPathBytes - 1)));
  // A second inconsistency found while the first is being shown must not
  // show another box.
  if (ctx.last_error == -1) return;
  ctx.last_error = -1;
  // Over a picture the box would not be seen, and the run would end on a
  // key the user was never asked for.
  if (ctx.machine.video_mode != ctx.screen.text_mode) pc::bios_set_mode(ctx.machine, ctx.screen.text_mode);
  // Whether the box was closed or the input ended on it, the run ends.
  (void)msg_box(ctx, ctx.messages.catalogue->fatal_message, {});
}

}  // namespace htx
