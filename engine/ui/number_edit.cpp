// The numeric entry field: digits typed from the right, Up and Down step,
// the sign keys, and the range the field allows.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/context.h"
#include "engine/shell/timer.h"
#include "engine/ui/dialog.h"
#include "engine/ui/field_edit.h"

namespace htx {

namespace {

constexpr int kTooHighMessage = 13;
constexpr int kTooLowMessage = 14;

int64_t read_value(const NumberField& f) {
  if (f.short_value != nullptr) return *f.short_value;
  return f.long_value != nullptr ? *f.long_value : 0;
}

void store_value(NumberField& f, int64_t value) {
  if (f.short_value != nullptr) *f.short_value = static_cast<int16_t>(value);
  else if (f.long_value != nullptr) *f.long_value = static_cast<int32_t>(value);
}

void show(Context& ctx, const NumberField& f, int64_t value, uint16_t attr) {
  fill_blank(ctx, f.row, f.col, f.width, attr);
  if (value == 0 && (f.flags & kNumberBlankWhenZero) != 0) return;
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > f.width) digits.erase(0, digits.size() - f.width);
  put_text(ctx, f.row, f.col + f.width - static_cast<int>(digits.size()), attr, digits);
}

bool is_top_row_digit(uint16_t key) {
  const int scan = key >> 8, ch = key & 0xFF;
  return scan >= 0x02 && scan <= 0x0B && ch >= '0' && ch <= '9';
}

int64_t with_digit(int64_t value, int digit, int width) {
  if (value == 0) return digit;
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) >= std::min(width, 18)) text.erase(text[0] == '-' ? 1 : 0, 1);
  text.push_back(static_cast<char>('0' + digit));
  return std::stoll(text);
}

}  // namespace

int number_edit(Context& ctx, NumberField& f) {
  if (f.width < 1) return 0;
  int64_t value = read_value(f);
  // The value the field goes back to after a change out of the range. A
  // variable that already held a value outside it (a configuration file may
  // say anything) has none: the new value then stays, so that typing can
  // still reach the range, and Enter refuses it until it does.
  std::optional<int64_t> last_valid;
  if (value >= f.min && value <= f.max) last_valid = value;
  bool replace = true;
  bool done = false;
  int result = 0;
  // A value outside the range is named at once (a run that ends on the
  // message is seen by the loop below).
  auto in_range = [&](int64_t v) {
    if (v > f.max) {
      (void)msg_box(ctx, kTooHighMessage, std::to_string(f.max));
      return false;
    }
    if (v < f.min) {
      (void)msg_box(ctx, kTooLowMessage, std::to_string(f.min));
      return false;
    }
    return true;
  };
  auto change = [&](int64_t v) {
    value = v;
    if (in_range(v)) last_valid = v;
    else if (last_valid) value = *last_valid;
  };
  while (!done) {
    show(ctx, f, value, f.edit_colour);
    set_cursor(ctx, f.row, f.col + f.width - 1);
    const uint16_t key = key_poll(ctx);
    if (run_ended(ctx)) return kRunEnded;
    if (key == 0) continue;
    const int ch = key & 0xFF;
    bool accept = false;
    if (is_top_row_digit(key)) {
      if (replace) {
        value = 0;
        replace = false;
      }
      change(with_digit(value, ch - '0', f.width));
    } else if (key == keys::kBackspace || is_cursor_key(key, keys::kScanDel)) {
      change(value / 10);
    } else if (is_cursor_key(key, keys::kScanUp)) {
      if (value == f.max) beep(ctx);
      else change(value + 1);
    } else if (is_cursor_key(key, keys::kScanDown)) {
      if (value == f.min) beep(ctx);
      else change(value - 1);
    } else if (ch == '+' || ch == '=') {
      if (value < 0) change(-value);
    } else if (ch == '-' || ch == '_') {
      if (value > 0) change(-value);
    } else if (key == keys::kEnter || key == keys::kKpEnter) {
      accept = true;
    } else if (key == keys::kEsc) {
      done = true;
    } else if (key == keys::kF1) {
      done = dialog_f1(ctx, f.help_screen);
    } else {
      for (size_t i = 0; i + 1 < f.exit_keys.size() && f.exit_keys[i] != 0; i += 2) {
        if (f.exit_keys[i] != key) continue;
        const int code = static_cast<int16_t>(f.exit_keys[i + 1]);
        if (code == 1 || code == -1) {
          accept = true;
        } else {
          result = code;
          done = true;
        }
        break;
      }
    }
    // A range message or a help screen may have met the end of the input:
    // the variable keeps what it held.
    if (run_ended(ctx)) return kRunEnded;
    if (accept) {
      // Only a value the variable held outside the range can still be here.
      if (!in_range(value)) {
        if (last_valid) value = *last_valid;
      } else {
        store_value(f, value);
        result = 1;
        done = true;
      }
    }
  }
  show(ctx, f, read_value(f), f.done_colour);
  hide_cursor(ctx);
  return result;
}

}  // namespace htx
