// The menu engine: the bar, the drop-downs built off screen and copied in,
// the item bar, keys and mouse.
#include "reader/menu.h"

#include <cctype>
#include <new>

#include "engine/context.h"
#include "engine/ui/dialog.h"

namespace htx {

namespace {

constexpr size_t kMostSeparators = 6;

// The width a hot-letter text takes on the screen.
int hot_text_width(std::string_view text) {
  int width = 0;
  for (size_t i = 0; i < text.size() && text[i] != 0; ++i) {
    if (text[i] == '~') {
      if (i + 1 >= text.size()) break;
      ++i;
    }
    ++width;
  }
  return width;
}

uint8_t letter_of(uint16_t key) {
  const int ch = key & 0xFF;
  return ch < 0x80 && std::isalnum(ch) ? static_cast<uint8_t>(std::toupper(ch)) : 0;
}

class MenuRun {
 public:
  MenuRun(Context& ctx, MenuSystem& system) : ctx_(ctx), sys_(system) {}

  int run(int open) {
    if (sys_.bar) {
      if (open >= 0 && open < sys_.bar->count()) sys_.bar_item = static_cast<int16_t>(open);
      if (sys_.bar_item < 0 || sys_.bar_item >= sys_.bar->count()) sys_.bar_item = 0;
      show_bar();
    }
    if (open >= 0 && open < static_cast<int>(sys_.menus.size())) open_menu(open);
    else if (!sys_.bar) done_ = true;  // nothing to show
    const bool use_mouse = ctx_.input.mouse_state == 1;
    while (!done_) {
      if (use_mouse) mouse_show(ctx_, true);
      const uint16_t key = key_poll(ctx_);
      if (key != 0) {
        if (use_mouse) mouse_show(ctx_, false);
        on_key(key);
      } else if (use_mouse) {
        const MouseButtons mouse = mouse_read(ctx_);
        if (mouse.buttons != 0 && mouse_wait_release(ctx_) == Outcome::done) {
          mouse_show(ctx_, false);
          if (mouse.buttons == 1) on_left_click(mouse.y, mouse.x);
          else if (mouse.buttons == 2) leave(0);
        }
      }
      // The boxes stay as they stand: nothing is chosen and nothing closed.
      if (run_ended(ctx_)) return kRunEnded;
    }
    if (use_mouse) mouse_show(ctx_, false);
    while (!open_.empty()) close_top();
    if (bar_shown_) restore_rect(ctx_, bar_save_, 0, 0, 0, pc::kTextCols - 1);
    return result_;
  }

 private:
  struct Open {
    int menu;
    int item;  // under the bar, -1 none
  };

  Menu& menu_of(const Open& o) { return sys_.menus[o.menu]; }
  bool available(const Menu& m, int item) { return m.commands[item] != kMenuUnavailable; }

  void leave(int result) {
    result_ = result;
    done_ = true;
  }

  // The bar.
  void draw_bar_label(int item, bool selected) {
    const MenuBar& bar = *sys_.bar;
    if (item < 0 || item >= bar.count()) return;
    put_hot_text(ctx_, 0, bar.columns[item],
                 colour(ctx_, selected ? kMenuSelectionBar : kMenuText),
                 colour(ctx_, selected ? kMenuSelectionHilite : kMenuHilite), bar.labels[item]);
  }
  void show_bar() {
    save_rect(ctx_, bar_save_, 0, 0, 0, pc::kTextCols - 1);
    bar_shown_ = true;
    fill_blank(ctx_, 0, 0, pc::kTextCols, colour(ctx_, kMenuText));
    for (int i = 0; i < sys_.bar->count(); ++i) draw_bar_label(i, i == sys_.bar_item);
  }
  void set_bar_item(int n) {
    const int count = sys_.bar->count();
    if (count == 0) return;
    n = (n % count + count) % count;
    draw_bar_label(sys_.bar_item, false);
    sys_.bar_item = static_cast<int16_t>(n);
    draw_bar_label(n, true);
  }
  int bar_label_at(int row, int col) {
    if (!sys_.bar || row != 0) return -1;
    for (int i = 0; i < sys_.bar->count(); ++i) {
      const int first = sys_.bar->columns[i];
      if (col >= first && col < first + hot_text_width(sys_.bar->labels[i])) return i;
    }
    return -1;
  }

  // The boxes.
  void show_item_bar(Open& o, bool on) {
    if (o.item < 0) return;
    Menu& m = menu_of(o);
    switch_row_colours(ctx_, m.rows[o.item], m.left + 1, m.right - 1, on);
  }

  // The bar moved onto `item` of the box (nothing drawn when it is there).
  void select_item(Open& o, int item) {
    if (item == o.item) return;
    show_item_bar(o, false);
    o.item = item;
    show_item_bar(o, true);
  }

  bool open_menu(int index) {
    if (sys_.prepare) sys_.prepare(ctx_, sys_, index);
    Menu& m = sys_.menus[index];
    const int width = m.right - m.left + 1, height = m.bottom - m.top + 1;
    if (width < 3 || height < 3 || m.top < 0 || m.left < 0 || m.bottom >= pc::kTextRows ||
        m.right >= pc::kTextCols) {
      leave(0);  // a description that is no box on the screen
      return false;
    }
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[width * height * 2]);
    const CursorPosition shadow = shadow_extent(m.bottom, m.right);
    m.save.reset(new (std::nothrow) uint8_t[rect_bytes(m.top, m.left, shadow.row, shadow.col)]);
    if (!image || !m.save) {
      m.save.reset();
      ctx_.last_error = 1;
      leave(0);
      return false;
    }
    build_image(m, image.get(), width);
    save_rect(ctx_, m.save.get(), m.top, m.left, shadow.row, shadow.col);
    restore_rect(ctx_, image.get(), m.top, m.left, m.bottom, m.right);
    draw_shadow(ctx_, m.top, m.left, m.bottom, m.right, shadow.row, shadow.col);
    if (open_.empty() && sys_.bar) draw_bar_label(sys_.bar_item, true);
    Open o{index, -1};
    for (int i = 0; i < m.count(); ++i) {
      if (available(m, i)) {
        o.item = i;
        break;
      }
    }
    open_.push_back(o);
    show_item_bar(open_.back(), true);
    return true;
  }

  void build_image(const Menu& m, uint8_t* image, int width) {
    const int height = m.bottom - m.top + 1;
    const uint8_t text = colour(ctx_, kMenuText) >> 8;
    const uint8_t border = colour(ctx_, kMenuBorder) >> 8;
    auto cell = [&](int row, int col, uint8_t ch, uint8_t attr) {
      if (row < 0 || row >= height || col < 0 || col >= width) return;
      image[(row * width + col) * 2] = ch;
      image[(row * width + col) * 2 + 1] = attr;
    };
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col) cell(row, col, ' ', text);
    for (int col = 1; col < width - 1; ++col) {
      cell(0, col, 0xC4, border);
      cell(height - 1, col, 0xC4, border);
    }
    for (int row = 1; row < height - 1; ++row) {
      cell(row, 0, 0xB3, border);
      cell(row, width - 1, 0xB3, border);
    }
    cell(0, 0, 0xDA, border);
    cell(0, width - 1, 0xBF, border);
    cell(height - 1, 0, 0xC0, border);
    cell(height - 1, width - 1, 0xD9, border);
    for (size_t s = 0; s < m.separators.size() && s < kMostSeparators && m.separators[s] != 0; ++s) {
      const int row = m.separators[s] - m.top;
      cell(row, 0, 0xC3, border);
      for (int col = 1; col < width - 1; ++col) cell(row, col, 0xC4, border);
      cell(row, width - 1, 0xB4, border);
    }
    for (int i = 0; i < m.count(); ++i) {
      const int row = m.rows[i] - m.top;
      if (row <= 0 || row >= height - 1) continue;
      // Keep the label inside the box: it may not reach the right border.
      const int room = width - 3;
      std::string_view label = m.labels[i];
      while (!label.empty() && hot_text_width(label) > room) label.remove_suffix(1);
      const bool off = m.commands[i] == kMenuUnavailable;
      const uint16_t normal = colour(ctx_, off ? kUnavailableMenuItem : kMenuText);
      const uint16_t hot = colour(ctx_, off ? kUnavailableMenuItem : kMenuHilite);
      put_hot_text_buffer(image, width, row, 2, normal, hot, label);
      const std::string shortcut = shortcut_text(m.shortcuts.empty() ? 0 : m.shortcuts[i]);
      const int first = width - 2 - static_cast<int>(shortcut.size());
      for (size_t c = 0; c < shortcut.size(); ++c)
        if (first + static_cast<int>(c) > 0)
          cell(row, first + static_cast<int>(c), static_cast<uint8_t>(shortcut[c]), text);
    }
  }

  // A tree whose submenu leads back to an open box would draw it twice.
  bool is_open(int menu) const {
    for (const Open& o : open_)
      if (o.menu == menu) return true;
    return false;
  }

  void close_top() {
    Menu& m = menu_of(open_.back());
    const CursorPosition shadow = shadow_extent(m.bottom, m.right);
    if (m.save) restore_rect(ctx_, m.save.get(), m.top, m.left, shadow.row, shadow.col);
    m.save.reset();
    open_.pop_back();
  }

  void move_item(int step) {
    Open& o = open_.back();
    Menu& m = menu_of(o);
    const int count = m.count();
    if (count == 0) return;
    int item = o.item;
    for (int tries = 0; tries < count; ++tries) {
      item = ((item + step) % count + count) % count;
      if (available(m, item)) break;
    }
    if (item < 0 || !available(m, item)) return;
    select_item(o, item);
  }

  void choose() {
    const Open& o = open_.back();
    if (o.item < 0) return;
    const int command = menu_of(o).commands[o.item];
    if (command > 0) {
      leave(command);
    } else if (command < -2 && -command < static_cast<int>(sys_.menus.size()) &&
               !is_open(-command)) {
      open_menu(-command);
    }
  }

  // Closes every box and opens the drop-down of bar item n.
  void switch_to_bar_item(int n) {
    while (!open_.empty()) close_top();
    set_bar_item(n);
    if (sys_.bar_item < static_cast<int>(sys_.menus.size())) open_menu(sys_.bar_item);
  }

  void on_key(uint16_t key) {
    const bool left = is_cursor_key(key, keys::kScanLeft) || key == keys::kCtrlS;
    const bool right = is_cursor_key(key, keys::kScanRight) || key == keys::kCtrlD;
    const bool up = is_cursor_key(key, keys::kScanUp) || key == keys::kCtrlE;
    const bool down = is_cursor_key(key, keys::kScanDown) || key == keys::kCtrlX;
    if (open_.empty()) {  // the bar alone
      if (left) set_bar_item(sys_.bar_item - 1);
      else if (right) set_bar_item(sys_.bar_item + 1);
      else if (key == keys::kEnter || key == keys::kKpEnter) switch_to_bar_item(sys_.bar_item);
      else if (key == keys::kEsc) leave(0);
      else if (const uint8_t letter = letter_of(key); letter != 0)
        for (int i = 0; i < sys_.bar->count(); ++i)
          if (sys_.bar->hot_letters[i] == letter) {
            switch_to_bar_item(i);
            break;
          }
      return;
    }
    const bool first_level = open_.size() == 1 && sys_.bar;
    if (left || right) {
      if (first_level) switch_to_bar_item(sys_.bar_item + (left ? -1 : 1));
    } else if (up || down) {
      move_item(up ? -1 : 1);
    } else if (key == keys::kEnter || key == keys::kKpEnter) {
      choose();
    } else if (key == keys::kEsc) {
      if (open_.size() > 1) close_top();
      else leave(0);
    } else if (const uint8_t letter = letter_of(key); letter != 0) {
      Open& o = open_.back();
      Menu& m = menu_of(o);
      for (int i = 0; i < m.count(); ++i) {
        if (!available(m, i) || i >= static_cast<int>(m.hot_letters.size()) ||
            m.hot_letters[i] != letter)
          continue;
        select_item(o, i);
        choose();
        break;
      }
    }
  }

  void on_left_click(int row, int col) {
    if (const int label = bar_label_at(row, col); label >= 0) {
      switch_to_bar_item(label);
      return;
    }
    // Innermost box first; a click in a parent box closes the boxes above it.
    for (int level = static_cast<int>(open_.size()) - 1; level >= 0; --level) {
      const Menu& m = sys_.menus[open_[level].menu];
      if (row < m.top || row > m.bottom || col < m.left || col > m.right) continue;
      while (static_cast<int>(open_.size()) > level + 1) close_top();
      Open& o = open_.back();
      if (col == m.left || col == m.right) return;
      for (int i = 0; i < m.count(); ++i) {
        if (m.rows[i] != row || !available(m, i)) continue;
        select_item(o, i);
        choose();
        return;
      }
      return;
    }
    if (row == 0 && sys_.bar) return;  // on the bar, off its labels
    leave(0);
  }

  Context& ctx_;
  MenuSystem& sys_;
  std::vector<Open> open_;
  uint8_t bar_save_[pc::kTextCols * 2] = {};
  bool bar_shown_ = false;
  bool done_ = false;
  int result_ = 0;
};

}  // namespace

std::string shortcut_text(uint16_t code) {
  const int key = code & 0xFF;
  std::string text;
  if (key >= 1 && key <= 12) text = "F" + std::to_string(key);
  else if (key == kShortcutDel) text = "Del";
  else if (key == kShortcutIns) text = "Ins";
  else if (key == kShortcutPgUp) text = "PgUp";
  else if (key == kShortcutPgDn) text = "PgDn";
  else if (key == kShortcutGreyPlus) text = "Grey+";
  else if (key == kShortcutGreyMinus) text = "Grey-";
  else if (key == kShortcutGreyStar) text = "Grey*";
  else if (key == kShortcutSubmenu) text = "\x10";
  else if (key >= 32) text = std::string(1, static_cast<char>(key));
  else return {};
  std::string modifiers;
  if (code & kShortcutAlt) modifiers += "Alt-";
  if (code & kShortcutShift) modifiers += "Shf-";
  if (code & kShortcutCtrl) modifiers += "Ctl-";
  return modifiers + text;
}

int menu_run(Context& ctx, MenuSystem& system, int open) {
  return MenuRun(ctx, system).run(open);
}

}  // namespace htx
