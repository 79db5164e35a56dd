// MENU: a pop-up list of the author's choices, each with a key letter and
// an action code that the interpreter carries out.
#include <cctype>
#include <memory>
#include <new>

#include "engine/loop/commands.h"
#include "engine/actions/performers.h"
#include "engine/context.h"
#include "engine/document/document_errors.h"
#include "engine/ui/colours.h"
#include "engine/ui/dialog.h"
#include "engine/ui/input.h"

namespace htx {

namespace {

constexpr int kDoubleFrame = 1;
constexpr int kCancelled = -1;

class PopupMenu {
 public:
  PopupMenu(Context& ctx, const MenuRecord& menu) : ctx_(ctx), menu_(menu) {}

  // A box and its choices must lie inside the screen, the choices inside
  // the frame.
  bool fits() const {
    return menu_.top < menu_.bottom && menu_.left + 1 < menu_.right && menu_.bottom < pc::kTextRows &&
           menu_.right < pc::kTextCols && menu_.top + 1 + count() <= menu_.bottom;
  }

  // The index of the choice taken, kCancelled for none; -2 when the
  // screen under the box could not be saved; kRunEnded when the input ended.
  int run() {
    const CursorPosition shadow = shadow_extent(menu_.bottom, menu_.right);
    std::unique_ptr<uint8_t[]> save(
        new (std::nothrow) uint8_t[size_t(rect_bytes(menu_.top, menu_.left, shadow.row, shadow.col))]);
    if (!save) return -2;
    save_rect(ctx_, save.get(), menu_.top, menu_.left, shadow.row, shadow.col);
    draw(shadow);
    const int taken = choose();
    if (taken == kRunEnded) return taken;
    restore_rect(ctx_, save.get(), menu_.top, menu_.left, shadow.row, shadow.col);
    return taken;
  }

 private:
  Context& ctx_;
  const MenuRecord& menu_;
  int current_ = 0;

  int count() const { return int(menu_.choices.size()); }
  int row_of(int choice) const { return menu_.top + 1 + choice; }

  void draw(const CursorPosition& shadow) {
    const uint16_t text = colour(ctx_, kMenuText);
    clear_window(ctx_, menu_.top, menu_.left, menu_.bottom, menu_.right, text);
    draw_box(ctx_, menu_.top, menu_.left, menu_.bottom, menu_.right, kDoubleFrame, colour(ctx_, kMenuBorder));
    draw_shadow(ctx_, menu_.top, menu_.left, menu_.bottom, menu_.right, shadow.row, shadow.col);
    for (int i = 0; i < count(); ++i)
      put_hot_text(ctx_, row_of(i), menu_.left + 2, text, colour(ctx_, kMenuHilite), menu_.choices[size_t(i)].text);
    highlight(true);
  }

  void highlight(bool on) {
    if (count() > 0) switch_row_colours(ctx_, row_of(current_), menu_.left + 1, menu_.right - 1, on);
  }

  void move_to(int choice) {
    if (count() == 0) return;
    highlight(false);
    current_ = (choice + count()) % count();
    highlight(true);
  }

  int by_letter(uint16_t key) const {
    const int ch = key & 0xFF;
    if (ch >= 0x80 || !std::isalnum(ch)) return kCancelled - 1;
    const int wanted = std::toupper(ch);
    for (int i = 0; i < count(); ++i)
      if (menu_.choices[size_t(i)].key == wanted) return i;
    return kCancelled - 1;
  }

  // kCancelled - 1: the key does nothing.
  int on_key(uint16_t key) {
    if (key == keys::kEsc) return kCancelled;
    if (key == keys::kEnter || key == keys::kKpEnter) return count() > 0 ? current_ : kCancelled - 1;
    if (is_cursor_key(key, keys::kScanUp)) move_to(current_ - 1);
    else if (is_cursor_key(key, keys::kScanDown)) move_to(current_ + 1);
    else if (is_cursor_key(key, keys::kScanHome)) move_to(0);
    else if (is_cursor_key(key, keys::kScanEnd)) move_to(count() - 1);
    else return by_letter(key);
    return kCancelled - 1;
  }

  int on_click(const MouseButtons& m) {
    if (m.buttons & 2) return kCancelled;
    const int choice = m.y - menu_.top - 1;
    if (m.x > menu_.left && m.x < menu_.right && choice >= 0 && choice < count()) return choice;
    return kCancelled - 1;
  }

  int choose() {
    const bool mouse = ctx_.input.mouse_state == 1;
    for (;;) {
      if (mouse) mouse_show(ctx_, true);
      const uint16_t key = key_poll(ctx_);
      int taken = kCancelled - 1;
      if (key != 0) {
        if (mouse) mouse_show(ctx_, false);
        taken = on_key(key);
      } else if (mouse) {
        const MouseButtons m = mouse_read(ctx_);
        if (m.buttons != 0 && mouse_wait_release(ctx_) == Outcome::done) taken = on_click(m);
      }
      // Nothing is chosen and the box stays up.
      if (run_ended(ctx_)) return kRunEnded;
      if (taken >= kCancelled) {
        if (mouse) mouse_show(ctx_, false);
        return taken;
      }
    }
  }
};

}  // namespace

MenuOutcome perform_menu(Context& ctx, const RecordView& record) {
  MenuRecord menu;
  if (!decode_menu(record.bytes, menu)) return {code_of(ActionCode::kStop), {}};
  PopupMenu popup(ctx, menu);
  int taken = kCancelled;
  if (popup.fits()) taken = popup.run();
  // The list stops there; no answer is recorded.
  if (taken == kRunEnded) return {code_of(ActionCode::kStop), {}};
  if (taken == -2) {
    ctx.last_error = kErrNotEnoughMemory;
    taken = kCancelled;
  }
  ActionState& state = ctx.actions;
  if (taken >= 0 && menu.choices[size_t(taken)].code != 0) {
    const MenuChoice& choice = menu.choices[size_t(taken)];
    state.last_answer = uint16_t(taken + 1);
    state.failed_flag = 0;
    return {choice.code, choice.target};
  }
  state.last_answer = 0;
  state.failed_flag = 1;
  return {};
}

}  // namespace htx
