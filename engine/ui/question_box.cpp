// The question box: the dialog engine run on a layout rebuilt for every
// question, taller by one row for each line of text past the first.
#include "engine/ui/question_box.h"

#include <algorithm>
#include <array>

#include "engine/context.h"
#include "engine/ui/dialog.h"

namespace htx {

namespace {

constexpr int kHelpItem = 0;
constexpr int kYesItem = 1;
constexpr int16_t kYesCode = 2;
constexpr int16_t kNoCode = 3;
constexpr int kTextRow = 10;
// The box and its shadow must stay on the screen: the frame ends on row 23
// at the lowest.
constexpr int kMostExtraRows = 9;

}  // namespace

int msg_ask(Context& ctx, int message, std::string_view arg, int help_screen) {
  int left_column = 0;
  const int lines = msg_compose(ctx, message, arg, left_column, 1 + kMostExtraRows);
  const int shown_lines = std::min(lines, 1 + kMostExtraRows);
  const uint8_t down = static_cast<uint8_t>(std::max(shown_lines - 1, 0));

  const std::array<uint8_t, 6> frame = {7, 8, static_cast<uint8_t>(14 + down), 71,
                                        static_cast<uint8_t>(12 + down), 0};
  const uint8_t button_row = static_cast<uint8_t>(13 + down);
  const std::array<uint8_t, 8> item_pos = {button_row, 18, button_row, 30,
                                           button_row, 41, button_row, 51};
  static constexpr std::array<uint8_t, 4> kHotLetters = {'H', 'Y', 'N', 'C'};
  const std::array<uint8_t, 17> mouse_hits = {4,
                                              button_row, 19, 24, 0,
                                              button_row, 31, 35, 1,
                                              button_row, 42, 45, 2,
                                              button_row, 52, 59, 3};
  const std::array<int16_t, 4> item_codes = {
      static_cast<int16_t>(help_screen == 0 ? kItemUnavailable : 1), kYesCode, kNoCode,
      kItemCancel};
  static constexpr std::array<int16_t, 4> kItemLabels = {501, 502, 503, 504};

  Dialog d;
  d.help_item = kHelpItem;
  d.focus = kYesItem;
  d.drawn_focus = -1;
  d.help_screen = static_cast<int16_t>(help_screen);
  d.frame = frame;
  d.item_pos = item_pos;
  d.hot_letters = kHotLetters;
  d.mouse_hits = mouse_hits;
  d.item_codes = item_codes;
  d.item_labels = kItemLabels;

  // The box shares the screen-save buffer with the message box and puts
  // the screen back itself.
  const CursorPosition shadow = shadow_extent(frame[2], frame[3]);
  std::vector<uint8_t>& save = ctx.buffers.screen_save;
  const size_t save_bytes = static_cast<size_t>(rect_bytes(frame[0], frame[1], shadow.row, shadow.col));
  if (save.size() < save_bytes) save.resize(save_bytes);
  const CursorPosition cursor = hide_cursor(ctx);
  save_rect(ctx, save.data(), frame[0], frame[1], shadow.row, shadow.col);
  d.save_buffer = save.data();

  int answer = kAnswerCancel;
  if (dialog_open(ctx, d)) {
    const std::vector<std::string>& text = ctx.messages.composed.lines;
    const uint16_t text_colour = colour(ctx, kMenuText);
    for (int i = 0; i < shown_lines && i < static_cast<int>(text.size()); ++i)
      put_text(ctx, kTextRow + i, left_column, text_colour, text[i]);
    for (;;) {
      const int code = dialog_run(ctx, d);
      if (code == kRunEnded) return kRunEnded;
      if (code == kYesCode) answer = kAnswerYes;
      else if (code == kNoCode) answer = kAnswerNo;
      else if (code != kItemCancel) continue;
      break;
    }
  }
  if (run_ended(ctx)) return kRunEnded;
  restore_rect(ctx, save.data(), frame[0], frame[1], shadow.row, shadow.col);
  set_cursor(ctx, cursor.row, cursor.col);
  return answer;
}

}  // namespace htx
