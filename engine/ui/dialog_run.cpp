// The run loop of a dialog: keys and mouse clicks turned into codes.
#include <cctype>
#include <cstdint>

#include "engine/context.h"
#include "engine/shell/timer.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialog_draw.h"
#include "engine/ui/help_screens.h"

namespace htx {

namespace {

// A pass of the loop that produced no code.
constexpr int kKeepRunning = INT32_MIN;

enum class Kind { button, group, list, report_group };

Kind kind_of(int code) {
  if (code < kItemFirstGroup) return Kind::button;
  if (code < kItemFirstList) return Kind::group;
  if (code < kItemFirstReportGroup) return Kind::list;
  return Kind::report_group;
}

int focused_code(const Dialog& d) {
  return d.focus < d.item_count() ? d.item_codes[d.focus] : kItemUnavailable;
}

// A focus or item number from a damaged description may name no item.
bool is_item(const Dialog& d, int item) { return item >= 0 && item < d.item_count(); }

bool is_field(const Dialog& d, int item) {
  if (!is_item(d, item)) return false;
  const int code = d.item_codes[item];
  return code >= 1 && code < kItemFirstGroup && !item_has_label(d, item);
}

// After the focus moved: a caller-managed field reports its code, a list of
// 300-399 reports minus its code.
int focus_arrived(const Dialog& d) {
  if (!is_item(d, d.focus)) return kKeepRunning;
  const int code = d.item_codes[d.focus];
  if (is_field(d, d.focus)) return code;
  if (code >= kItemFirstFocusList && code < kItemFirstReportGroup) return -code;
  return kKeepRunning;
}

int move_focus(Dialog& d, int step) {
  const int count = d.item_count();
  if (count == 0) return kKeepRunning;
  int item = d.focus;
  for (int tries = 0; tries < count; ++tries) {
    item = (item + step + count) % count;
    if (d.item_codes[item] != kItemUnavailable) break;
  }
  if (d.item_codes[item] == kItemUnavailable) return kKeepRunning;  // nothing to land on
  d.focus = static_cast<uint16_t>(item);
  return focus_arrived(d);
}

void move_bar(Context& ctx, DialogGroup& g, int n) {
  const int count = static_cast<int>(g.options.size());
  if (count == 0) return;
  if (n < 0) n = count - 1;
  if (n >= count) n = 0;
  if (g.current < count) switch_row_colours(ctx, g.options[g.current].row, g.left + 1, g.right - 1, false);
  switch_row_colours(ctx, g.options[n].row, g.left + 1, g.right - 1, true);
  g.current = static_cast<uint8_t>(n);
}

// Help or the document's own help card; 0 ends the run.
int help(Context& ctx, const Dialog& d) {
  return dialog_f1(ctx, d.help_screen) ? dialog_code::kCancel : kKeepRunning;
}

// Choosing the focused item (Enter).
int choose(Context& ctx, Dialog& d) {
  if (d.focus == d.help_item) return help(ctx, d);
  const int code = focused_code(d);
  if (kind_of(code) == Kind::group) {
    DialogGroup* g = item_group(d, d.focus);
    if (g != nullptr && g->current < g->options.size()) return g->options[g->current].code;
  }
  return code;
}

int accelerator(const Dialog& d, uint16_t key) {
  for (size_t i = 0; i + 1 < d.accel_keys.size() && d.accel_keys[i] != 0; i += 2)
    if (d.accel_keys[i] == key) return static_cast<int16_t>(d.accel_keys[i + 1]);
  return kKeepRunning;
}

bool is_letter_or_digit(uint16_t key) {
  const int ch = key & 0xFF;
  return ch < 0x80 && std::isalnum(ch);
}

int hot_letter(Context& ctx, Dialog& d, uint16_t key) {
  const uint8_t letter = static_cast<uint8_t>(std::toupper(key & 0xFF));
  const int code = focused_code(d);
  const Kind kind = kind_of(code);
  if (kind == Kind::button) {
    if (d.hot_letters.empty() || code == kItemUnavailable) return accelerator(d, key);
    for (int item = 0; item < d.item_count() && item < static_cast<int>(d.hot_letters.size());
         ++item) {
      if (d.hot_letters[item] != letter) continue;
      // An unavailable Help (the question box without a help screen) is
      // passed over like every other unavailable item.
      if (d.item_codes[item] < 0) break;
      if (item == d.help_item) return help(ctx, d);
      d.focus = static_cast<uint16_t>(item);
      return d.item_codes[item];
    }
    return accelerator(d, key);
  }
  if (kind == Kind::group || kind == Kind::report_group) {
    DialogGroup* g = item_group(d, d.focus);
    if (g != nullptr) {
      for (size_t n = 0; n < g->options.size(); ++n) {
        if (g->options[n].hot == 0 || g->options[n].hot != letter) continue;
        if (n != g->current) move_bar(ctx, *g, static_cast<int>(n));
        return g->options[n].code;
      }
    }
  }
  return accelerator(d, key);
}

int on_key(Context& ctx, Dialog& d, uint16_t key) {
  const int code = focused_code(d);
  const Kind kind = kind_of(code);
  DialogGroup* g = item_group(d, d.focus);
  const int last = g != nullptr ? static_cast<int>(g->options.size()) - 1 : 0;
  const int current = g != nullptr ? g->current : 0;
  auto bar = [&](int n) {
    if (g != nullptr) move_bar(ctx, *g, n);
  };

  if (key == keys::kEsc) return dialog_code::kCancel;
  if (key == keys::kEnter || key == keys::kKpEnter)
    return kind == Kind::button || kind == Kind::group ? choose(ctx, d) : code;
  if (key == keys::kTab) return move_focus(d, 1);
  if (key == keys::kShiftTab) return move_focus(d, -1);
  if (key == keys::kF1) return help(ctx, d);

  struct Move {
    uint8_t scan;
    int list_code;
  };
  static constexpr Move kMoves[] = {
      {keys::kScanUp, dialog_code::kListUp},       {keys::kScanDown, dialog_code::kListDown},
      {keys::kScanLeft, dialog_code::kListLeft},   {keys::kScanRight, dialog_code::kListRight},
      {keys::kScanHome, dialog_code::kListHome},   {keys::kScanPgUp, dialog_code::kListPgUp},
      {keys::kScanEnd, dialog_code::kListEnd},     {keys::kScanPgDn, dialog_code::kListPgDn},
  };
  for (const Move& move : kMoves) {
    if (!is_cursor_key(key, move.scan)) continue;
    const bool up = move.scan == keys::kScanUp, down = move.scan == keys::kScanDown;
    const bool first = move.scan == keys::kScanHome || move.scan == keys::kScanPgUp;
    const bool to_last = move.scan == keys::kScanEnd || move.scan == keys::kScanPgDn;
    switch (kind) {
      case Kind::button:
        if (up || move.scan == keys::kScanLeft) return move_focus(d, -1);
        if (down || move.scan == keys::kScanRight) return move_focus(d, 1);
        return kKeepRunning;
      case Kind::group:
        if (up) bar(current - 1);
        else if (down) bar(current + 1);
        else if (first) bar(0);
        else if (to_last) bar(last);
        return kKeepRunning;
      case Kind::list:
        return move.list_code;
      case Kind::report_group:
        if (up) bar(current - 1);
        else if (down) bar(current + 1);
        return move.list_code;
    }
  }

  if (key == keys::kSpace) {
    const int result = accelerator(d, key);
    if (result != kKeepRunning) return result;
    if (d.focus == d.help_item) return kKeepRunning;
    if ((kind == Kind::button && is_field(d, d.focus)) || kind == Kind::group) return choose(ctx, d);
    return kKeepRunning;
  }
  if (is_letter_or_digit(key)) return hot_letter(ctx, d, key);
  return accelerator(d, key);
}

bool in_box(const DialogGroup& g, int row, int col) {
  return row >= g.top && row <= g.bottom && col >= g.left && col <= g.right;
}

int on_click(Context& ctx, Dialog& d, int row, int col) {
  // 1. The mouse table names an item.
  const size_t entries = d.mouse_hits.empty() ? 0 : d.mouse_hits[0];
  for (size_t e = 0; e < entries && 1 + e * 4 + 3 < d.mouse_hits.size(); ++e) {
    const uint8_t* hit = &d.mouse_hits[1 + e * 4];
    if (hit[0] != row || col < hit[1] || col > hit[2]) continue;
    const int item = hit[3];
    if (item >= d.item_count()) return kKeepRunning;
    const int code = d.item_codes[item];
    if (code == kItemUnavailable) {
      beep(ctx);
      return kKeepRunning;
    }
    if (item == d.help_item) return help(ctx, d);
    if (code == kItemCancel) return dialog_code::kCancel;
    if (item < static_cast<int>(d.hot_letters.size()) && d.hot_letters[item] != 0) {
      d.focus = static_cast<uint16_t>(item);
      const Kind kind = kind_of(code);
      return kind == Kind::button || kind == Kind::group ? choose(ctx, d) : code;
    }
    return code;
  }

  // 2. A group box holds the click.
  int item = -1;
  for (int i = 0; i < d.item_count(); ++i) {
    DialogGroup* g = item_group(d, i);
    if (g != nullptr && in_box(*g, row, col)) {
      item = i;
      break;
    }
  }
  if (item < 0) return kKeepRunning;
  if (item != d.focus) {
    d.focus = static_cast<uint16_t>(item);
    return focus_arrived(d);
  }

  // 3. The focused group itself.
  DialogGroup& g = *item_group(d, item);
  const bool on_border = row == g.top || row == g.bottom || col == g.left || col == g.right;
  if (on_border) {
    if (g.scroll_bar == 0 || col != g.right || row == g.top || row == g.bottom)
      return kKeepRunning;
    const int middle = g.top + (g.bottom - g.top) / 2;
    if (row == g.top + 1) return dialog_code::kListPgUp;
    if (row == g.bottom - 1) return dialog_code::kListPgDn;
    if (row < middle) return dialog_code::kListUp;
    if (row > middle) return dialog_code::kListDown;
    return kKeepRunning;
  }
  ctx.dialog.dialog_click_row = static_cast<int16_t>(row);
  ctx.dialog.dialog_click_col = static_cast<int16_t>(col);
  if (g.options.empty()) {
    const int code = d.item_codes[item];
    return code >= kItemFirstList && code < kItemFirstReportGroup ? dialog_code::kListClick
                                                                  : kKeepRunning;
  }
  int target = -1;
  for (size_t n = 0; n < g.options.size(); ++n)
    if (g.options[n].row <= row) target = static_cast<int>(n);
  if (target < 0) return kKeepRunning;
  if (target == g.current) return g.options[target].code;
  move_bar(ctx, g, target);
  return kKeepRunning;
}

}  // namespace

int dialog_run(Context& ctx, Dialog& d) {
  const bool use_mouse = ctx.input.mouse_state == 1 && !d.mouse_hits.empty();
  for (;;) {
    update_focus_display(ctx, d);
    if (use_mouse) mouse_show(ctx, true);
    int result = kKeepRunning;
    const uint16_t key = key_poll(ctx);
    if (key != 0) {
      if (use_mouse) mouse_show(ctx, false);
      result = on_key(ctx, d, key);
    } else if (use_mouse) {
      const MouseButtons mouse = mouse_read(ctx);
      if ((mouse.buttons == 1 || mouse.buttons == 2) &&
          mouse_wait_release(ctx) == Outcome::done) {
        mouse_show(ctx, false);
        result = mouse.buttons == 2 ? dialog_code::kCancel : on_click(ctx, d, mouse.y, mouse.x);
      }
    }
    // Help shown from the dialog may have met the end of the input too.
    if (run_ended(ctx)) return kRunEnded;
    if (result != kKeepRunning) {
      if (use_mouse) mouse_show(ctx, false);
      return result;
    }
  }
}

}  // namespace htx
