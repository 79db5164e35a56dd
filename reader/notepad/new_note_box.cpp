#include "reader/notepad/new_note_box.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "engine/ui/field_edit.h"
#include "engine/ui/messages.h"
#include "reader/notes/note_files.h"

namespace htx {

namespace {

// "Topic: [" + 45 cells + "]", two blanks inside the frame on each side.
constexpr int kTop = 5, kBottom = 7, kLeft = 10, kRight = 69;
constexpr int kLabelColumn = 12;
constexpr int kFieldColumn = 20;

}  // namespace

std::optional<std::string> ask_note_topic(Context& ctx, std::string_view suggested) {
  const CursorPosition shadow = shadow_extent(kBottom, kRight);
  std::vector<uint8_t> under(size_t(rect_bytes(kTop, kLeft, shadow.row, shadow.col)));
  save_rect(ctx, under.data(), kTop, kLeft, shadow.row, shadow.col);
  const uint16_t text = colour(ctx, kMenuText);
  clear_window(ctx, kTop, kLeft, kBottom, kRight, text);
  draw_box(ctx, kTop, kLeft, kBottom, kRight, 1, colour(ctx, kMenuBorder));
  draw_shadow(ctx, kTop, kLeft, kBottom, kRight, shadow.row, shadow.col);
  put_text(ctx, kTop + 1, kLabelColumn, text, msg_text(ctx, 551));
  put_text(ctx, kTop + 1, kFieldColumn - 1, text, "[");
  put_text(ctx, kTop + 1, kFieldColumn + notes::kMaxTopic, text, "]");
  char topic[notes::kMaxTopic + 1] = {};
  std::memcpy(topic, suggested.data(), std::min(suggested.size(), sizeof topic - 1));
  const int result = field_edit(ctx, kTop + 1, kFieldColumn, notes::kMaxTopic, notes::kMaxTopic, {},
                                colour(ctx, kEntryField), text, topic);
  if (result == kRunEnded) return std::nullopt;
  restore_rect(ctx, under.data(), kTop, kLeft, shadow.row, shadow.col);
  if (result != 1) return std::nullopt;
  return std::string(topic);
}

}  // namespace htx
