// The entry-field editor: overwrite typing, cursor keys, deletion, a view
// that scrolls over a text longer than the field.
#include "engine/ui/field_edit.h"

#include <algorithm>
#include <cstring>

#include "engine/context.h"

namespace htx {

namespace {

struct Editor {
  char* text;
  int max_len;
  int width;
  int length;
  int cursor = 0;
  int first = 0;  // first visible character

  void keep_cursor_visible() {
    if (cursor < first) first = cursor;
    if (cursor >= first + width) first = cursor - width + 1;
  }
  void remove(int at) {
    std::memmove(text + at, text + at + 1, static_cast<size_t>(length - at));
    --length;
  }
};

// A key that types a character. The grey cursor block (PgUp, Up, ...)
// reports E0h where a character would be; that is no character to type.
bool is_character(uint16_t key) {
  const uint8_t ch = key & 0xFF;
  return ch != 0 && !(ch == 0xE0 && (key >> 8) != 0);
}

void draw(Context& ctx, int row, int col, const Editor& e, uint16_t attr) {
  put_field(ctx, row, col, e.width, attr, std::string_view(e.text + e.first, e.length - e.first));
}

}  // namespace

int field_edit(Context& ctx, int row, int col, int max_len, int width,
               std::span<const uint16_t> exit_keys, uint16_t edit_colour, uint16_t done_colour,
               char* text) {
  if (max_len < 1 || width < 1 || text == nullptr) return 0;
  Editor e{text, max_len, width, static_cast<int>(strnlen(text, static_cast<size_t>(max_len)))};
  text[e.length] = 0;
  int result = -1;
  while (result < 0) {
    draw(ctx, row, col, e, edit_colour);
    set_cursor(ctx, row, col + e.cursor - e.first);
    const uint16_t key = key_poll(ctx);
    // The text typed so far stays in the buffer, but nothing takes it.
    if (run_ended(ctx)) return kRunEnded;
    if (key == 0) continue;
    for (size_t i = 0; i < exit_keys.size() && exit_keys[i] != 0; ++i)
      if (exit_keys[i] == key) result = 100 + static_cast<int>(i);
    if (result >= 0) break;

    if (key == keys::kEsc) {
      result = 0;
    } else if (key == keys::kEnter || key == keys::kKpEnter) {
      result = 1;
    } else if (is_cursor_key(key, keys::kScanLeft) || key == keys::kCtrlS) {
      if (e.cursor > 0) --e.cursor;
    } else if (is_cursor_key(key, keys::kScanRight) || key == keys::kCtrlD) {
      if (e.cursor < e.length && e.cursor < max_len - 1) ++e.cursor;
    } else if (is_cursor_key(key, keys::kScanHome) || key == keys::kCtrlJ) {
      e.cursor = 0;
      e.first = 0;
    } else if (is_cursor_key(key, keys::kScanEnd) || key == keys::kCtrlL) {
      e.cursor = std::min(e.length, max_len - 1);
    } else if (key == keys::kBackspace) {
      if (e.cursor > 0) {
        --e.cursor;
        e.remove(e.cursor);
      }
    } else if (is_cursor_key(key, keys::kScanDel) || key == keys::kCtrlG) {
      if (e.cursor < e.length) e.remove(e.cursor);
    } else if (key == keys::kCtrlEnter) {
      std::memset(text + e.cursor, 0, static_cast<size_t>(max_len - e.cursor + 1));
      e.length = e.cursor;
    } else if (is_cursor_key(key, keys::kScanIns)) {
      if (e.length < max_len) {
        std::memmove(text + e.cursor + 1, text + e.cursor, static_cast<size_t>(e.length - e.cursor + 1));
        text[e.cursor] = ' ';
        ++e.length;
      }
    } else if (key == keys::kF1 || key == keys::kAltF1) {
      // Help is not given from inside a field.
    } else if (is_character(key)) {
      text[e.cursor] = static_cast<char>(key & 0xFF);
      if (e.cursor == e.length) text[++e.length] = 0;
      // The cursor stays on the last cell of a full buffer, so typing on
      // overwrites that character.
      if (e.cursor < max_len - 1) ++e.cursor;
    }
    e.keep_cursor_visible();
  }
  draw(ctx, row, col, e, done_colour);
  hide_cursor(ctx);
  return result;
}

}  // namespace htx
