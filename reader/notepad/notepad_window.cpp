#include "reader/notepad/notepad_window.h"

#include <string>
#include <string_view>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/shell/timer.h"
#include "engine/ui/colours.h"
#include "engine/ui/input.h"
#include "engine/ui/messages.h"
#include "platform/pc/key_words.h"

namespace htx {

namespace {

using namespace notepad_layout;
using notes::NoteEditor;
using pc::key_of;
using pc::KeyName;
using pc::kModAlt;
using pc::kModCtrl;

constexpr int kTitleColumn = (79 - 7) / 2;
constexpr int kLineNumberEnd = 75;
// How long a held scroll arrow waits before it repeats, in clock ticks.
constexpr uint32_t kRepeatDelay = 3;

void draw_line_number(Context& ctx, const NoteEditor& editor) {
  const uint16_t attr = colour(ctx, kMenuText);
  const std::string number = std::to_string(editor.row() + 1);
  fill_blank(ctx, kTitleRow, kLineNumberEnd - 2, 3, attr);
  put_text(ctx, kTitleRow, kLineNumberEnd - int(number.size()) + 1, attr, number);
}

void show_cursor(Context& ctx, const NoteEditor& editor) {
  set_cursor(ctx, kTextTop + editor.view_row(), kTextLeft + editor.column());
}

// The keys that only move the cursor or the view.
bool move_for_key(NoteEditor& e, uint16_t key) {
  using keys::kScanDown;
  using keys::kScanEnd;
  using keys::kScanHome;
  using keys::kScanLeft;
  using keys::kScanPgDn;
  using keys::kScanPgUp;
  using keys::kScanRight;
  using keys::kScanUp;
  auto ctrl = [](KeyName k) { return key_of(k, kModCtrl); };
  if (is_cursor_key(key, kScanLeft) || key == ctrl(KeyName::S)) e.left();
  else if (is_cursor_key(key, kScanRight) || key == ctrl(KeyName::D)) e.right();
  else if (is_cursor_key(key, kScanUp) || key == ctrl(KeyName::E)) e.up();
  else if (is_cursor_key(key, kScanDown) || key == ctrl(KeyName::X)) e.down();
  else if (is_cursor_key(key, kScanPgUp) || key == ctrl(KeyName::U)) e.page_up();
  else if (is_cursor_key(key, kScanPgDn) || key == ctrl(KeyName::O)) e.page_down();
  else if (key == ctrl(KeyName::R)) e.window_top();
  else if (key == ctrl(KeyName::C)) e.window_bottom();
  else if (is_cursor_key(key, kScanHome)) e.line_start();
  else if (is_cursor_key(key, kScanEnd) || key == ctrl(KeyName::L)) e.line_end();
  else if (key == ctrl(KeyName::Left) || key == ctrl(KeyName::GreyLeft) || key == ctrl(KeyName::A)) e.word_left();
  else if (key == ctrl(KeyName::Right) || key == ctrl(KeyName::GreyRight) || key == ctrl(KeyName::F)) e.word_right();
  else if (key == ctrl(KeyName::Home) || key == ctrl(KeyName::GreyHome)) e.note_start();
  else if (key == ctrl(KeyName::End) || key == ctrl(KeyName::GreyEnd)) e.note_end();
  else if (key == ctrl(KeyName::PgUp) || key == ctrl(KeyName::GreyPgUp) || key == ctrl(KeyName::W)) e.scroll_view_up();
  else if (key == ctrl(KeyName::PgDn) || key == ctrl(KeyName::GreyPgDn) || key == ctrl(KeyName::Z)) e.scroll_view_down();
  else if (key == key_of(KeyName::Tab, pc::kModShift)) e.back_tab();
  else if (is_cursor_key(key, keys::kScanIns)) e.toggle_insert();
  else return false;
  return true;
}

// The keys that change the text: whether the key was one of them, and in
// `changed` whether the text changed.
bool edit_for_key(NoteEditor& e, uint16_t key, bool& changed) {
  auto ctrl = [](KeyName k) { return key_of(k, kModCtrl); };
  if (key == keys::kBackspace) changed = e.backspace();
  else if (is_cursor_key(key, keys::kScanDel) || key == ctrl(KeyName::G)) changed = e.delete_char();
  else if (key == ctrl(KeyName::T)) changed = e.delete_word_right();
  else if (key == keys::kCtrlBackspace) changed = e.delete_word_left();
  else if (key == keys::kCtrlEnter || key == key_of(KeyName::KpEnter, kModCtrl)) changed = e.delete_to_line_end();
  else if (key == keys::kEnter || key == keys::kKpEnter) changed = e.new_line();
  else if (key == keys::kTab) changed = e.tab();
  else if (const uint8_t ch = key & 0xFF; ch >= 0x20 && !(ch == 0xE0 && (key >> 8) != 0)) {
    changed = e.type(static_cast<char>(ch));
    if (!changed) return false;  // no room: the beep
  } else {
    return false;
  }
  return true;
}

// The notepad's own commands among the keys; 0 for none.
int command_for_key(uint16_t key) {
  if (key == keys::kEsc || key == key_of(KeyName::F, kModAlt)) return kNotepadMenu;
  if (key == keys::kF1) return kNotepadHelpCode;
  if (key == key_of(KeyName::M, kModAlt)) return kNotepadMinimise;
  if (key == key_of(KeyName::F4, kModAlt)) return kNotepadClose;
  return 0;
}

// The key a click on the scroll bar stands for; 0 for row 6 and elsewhere.
uint16_t scroll_bar_key(int row) {
  if (row == kTextTop) return key_of(KeyName::PgUp);
  if (row == kFrameBottom - 1) return key_of(KeyName::PgDn);
  if (row >= kTextTop + 1 && row <= kTextTop + 3) return key_of(KeyName::Up);
  if (row >= kTextTop + 5 && row <= kTextTop + 7) return key_of(KeyName::Down);
  return 0;
}

}  // namespace

void draw_notepad_text(Context& ctx, const NoteEditor& editor, const notes::NoteText& text) {
  const uint16_t attr = colour(ctx, kNormalText);
  for (int r = 0; r < notes::kViewRows; ++r) {
    const auto& cells = text.rows[size_t(editor.first_row() + r)];
    put_text(ctx, kTextTop + r, kTextLeft, attr, std::string_view(cells.data(), cells.size()));
  }
}

void draw_notepad_window(Context& ctx, const NoteEditor& editor, const notes::NoteText& text) {
  const uint16_t menu = colour(ctx, kMenuText);
  fill_blank(ctx, kTitleRow, 0, 80, menu);
  put_hot_text(ctx, kTitleRow, 2, menu, colour(ctx, kMenuHilite), msg_text(ctx, 549));
  put_text(ctx, kTitleRow, kTitleColumn, menu, msg_text(ctx, 550));
  draw_line_number(ctx, editor);
  clear_window(ctx, kFrameTop, 0, kFrameBottom, 79, colour(ctx, kNormalText));
  const uint16_t frame = colour(ctx, kFrameAndScrollbar);
  draw_box(ctx, kFrameTop, 0, kFrameBottom, 79, 1, frame);
  scroll_bar_glyph(ctx, kFrameTop, kFrameBottom, kScrollBarColumn, frame);
  draw_shadow(ctx, kFrameTop, 0, kFrameBottom, 79, kShadowRow, 79);
  draw_notepad_text(ctx, editor, text);
}

int notepad_edit(Context& ctx, NoteEditor& editor, notes::NotesStore& store) {
  const bool use_mouse = ctx.input.mouse_state == 1;
  mouse_moved(ctx, 0);
  bool pointer_shown = false;
  uint16_t held_key = 0;  // a scroll-bar arrow held down
  uint32_t repeat_at = 0;
  for (;;) {
    show_cursor(ctx, editor);
    uint16_t key = key_poll(ctx);
    if (run_ended(ctx)) return kRunEnded;
    if (key == 0 && use_mouse) {
      if (!pointer_shown && mouse_moved(ctx, 1)) mouse_show(ctx, pointer_shown = true);
      const MouseButtons mouse = mouse_read(ctx);
      if (mouse.buttons != 1) {
        held_key = 0;
      } else if (held_key != 0) {
        if (pc::clock_ticks(ctx.machine) >= repeat_at) key = held_key;
      } else if (mouse.y == kTitleRow) {
        if (mouse_wait_release(ctx) == Outcome::run_ended) return kRunEnded;
        key = keys::kEsc;
      } else if (mouse.x == kScrollBarColumn) {
        key = held_key = scroll_bar_key(mouse.y);
        repeat_at = pc::clock_ticks(ctx.machine) + kRepeatDelay;
      } else if (mouse.y >= kTextTop && mouse.y < kTextTop + notes::kViewRows &&
                 mouse.x >= kTextLeft && mouse.x < kTextLeft + notes::kTextColumns) {
        if (mouse_wait_release(ctx) == Outcome::run_ended) return kRunEnded;
        editor.place(mouse.y - kTextTop, mouse.x - kTextLeft);
        draw_line_number(ctx, editor);
      }
    }
    if (key == 0) continue;
    if (const int command = command_for_key(key)) {
      if (pointer_shown) mouse_show(ctx, false);
      hide_cursor(ctx);
      return command;
    }
    const int row_before = editor.row(), first_before = editor.first_row();
    bool changed = false;
    if (move_for_key(editor, key)) {
    } else if (edit_for_key(editor, key, changed)) {
      if (changed) store.mark_modified();
    } else {
      // Ctrl-Z and Ctrl-L belong to the terminal; anything else is no key here.
      if (!pc::host_key(ctx.machine, key)) beep(ctx);
      continue;
    }
    if (changed || editor.first_row() != first_before) draw_notepad_text(ctx, editor, store.text());
    if (editor.row() != row_before) draw_line_number(ctx, editor);
  }
}

}  // namespace htx
