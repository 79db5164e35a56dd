#include "reader/colours/colour_setup.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/context.h"
#include "engine/shell/config.h"
#include "engine/shell/screen.h"
#include "engine/shell/timer.h"
#include "engine/ui/colours.h"
#include "engine/ui/dialog.h"
#include "engine/ui/help_screens.h"
#include "engine/ui/input.h"
#include "engine/ui/messages.h"
#include "reader/colours/colour_mockup.h"

namespace htx {

namespace {

using pc::key_of;
using pc::KeyName;

constexpr uint16_t kPlain = 0x0700;   // everything that is not a sample
constexpr uint16_t kActive = 0x0F00;  // the frame of the area the keys work in
constexpr int kBoxLeft = 48;
constexpr int kBoxBottom = 18;
constexpr int kFirstSampleCol = 49, kLastSampleCol = 77;
constexpr int kFirstSampleRow = 2, kLastSampleRow = 17;
constexpr int kNameCol = 49, kNameWidth = 30;
// Palette 0: five attributes in a box of their own.
constexpr std::array<uint8_t, 5> kMonoAttributes = {0x01, 0x09, 0x07, 0x0F, 0x70};
constexpr int kMonoCol = 61, kMonoTop = 7;

struct Button {
  int message, row, col, last_col;
  uint16_t key;
};
const std::array<Button, 7> kButtons = {{
    {505, 19, 51, 61, key_of(KeyName::F1)},
    {531, 20, 51, 71, key_of(KeyName::F4)},
    {532, 21, 51, 72, key_of(KeyName::F5)},
    {533, 22, 51, 72, key_of(KeyName::F6)},
    {534, 23, 51, 70, key_of(KeyName::F7)},
    {535, 24, 51, 62, key_of(KeyName::F10)},
    {506, 24, 65, 78, key_of(KeyName::Esc)},
}};

enum class Leave { stay, keep, cancel, ended };

class ColourScreen {
 public:
  explicit ColourScreen(Context& ctx) : ctx_(ctx), palette_(palette_in_use(ctx)) {
    slot_ = mockup_slot(row_, col_);
  }

  void draw_all();
  Leave on_key(uint16_t key);
  Leave on_click(int row, int col, int buttons);
  void show_cursor() { set_cursor(ctx_, row_, col_); }

 private:
  bool mono() const { return palette_ == 0; }
  void draw_frames();
  void draw_samples();
  void draw_buttons();
  void draw_slot_name();
  void select_cell_slot();
  void switch_area();
  void enter_box();
  void leave_box();
  void move(int d_row, int d_col);
  void assign();
  void set_all(const std::array<uint8_t, kColourSlots>& attributes);
  void save_to_file();
  Leave help();

  Context& ctx_;
  const int palette_;
  bool in_box_ = false;
  int row_ = 6, col_ = 25;  // the cursor cell
  int saved_row_ = 6, saved_col_ = 25;  // the mock-up cell while in the box
  int slot_ = 0;
};

void ColourScreen::draw_frames() {
  draw_box(ctx_, 0, 0, 24, kBoxLeft - 1, 0, in_box_ ? kPlain : kActive);
  const uint16_t box = in_box_ ? kActive : kPlain;
  draw_box(ctx_, 0, kBoxLeft, kBoxBottom, 79, 0, box);
  if (mono()) draw_box(ctx_, 6, 59, 12, 68, 1, box);
}

void ColourScreen::draw_samples() {
  if (mono()) {
    for (size_t i = 0; i < kMonoAttributes.size(); ++i)
      put_text(ctx_, kMonoTop + int(i), kMonoCol, uint16_t(kMonoAttributes[i] << 8), "OOOOOO");
    return;
  }
  for (int b = 0; b < 16; ++b) {
    int col = kFirstSampleCol;
    for (int f = 0; f < 16; ++f, col += 2) {
      if (f == b) {
        col -= 2;  // no sample shows its colour on itself
        continue;
      }
      put_text(ctx_, kFirstSampleRow + b, col, uint16_t((b * 16 + f) << 8), "\xD4\xB8");
    }
  }
}

void ColourScreen::draw_buttons() {
  for (const Button& b : kButtons) put_hot_text(ctx_, b.row, b.col, kPlain, kActive, msg_text(ctx_, b.message));
}

void ColourScreen::draw_slot_name() {
  fill_blank(ctx_, 1, kNameCol, kNameWidth, kPlain);
  const std::string_view name = colour_slots()[size_t(slot_)].name;
  if (name.empty()) return;
  const int col = kNameCol + (kNameWidth - int(name.size())) / 2;
  put_text(ctx_, 1, col, colour(ctx_, slot_), name);
}

void ColourScreen::draw_all() {
  clear_screen(ctx_, kPlain);
  draw_frames();
  draw_samples();
  draw_buttons();
  draw_mockup(ctx_);
  draw_slot_name();
}

void ColourScreen::select_cell_slot() {
  const int slot = mockup_slot(row_, col_);
  if (slot == slot_) return;
  slot_ = slot;
  draw_slot_name();
}

void ColourScreen::enter_box() {
  in_box_ = true;
  saved_row_ = row_, saved_col_ = col_;
  const int a = colour(ctx_, slot_) >> 8;
  if (mono()) {
    const auto at = std::find(kMonoAttributes.begin(), kMonoAttributes.end(), a);
    row_ = kMonoTop + (at == kMonoAttributes.end() ? 0 : int(at - kMonoAttributes.begin()));
    col_ = kMonoCol;
  } else {
    const int b = a / 16, f = a % 16;
    row_ = b + kFirstSampleRow;
    col_ = std::min(kLastSampleCol, kFirstSampleCol + 2 * (b < f ? f - 1 : f));
  }
  draw_frames();
}

void ColourScreen::leave_box() {
  in_box_ = false;
  row_ = saved_row_, col_ = saved_col_;
  select_cell_slot();
  draw_frames();
}

void ColourScreen::switch_area() {
  if (in_box_) leave_box();
  else enter_box();
}

void ColourScreen::move(int d_row, int d_col) {
  if (!in_box_) {
    row_ = std::clamp(row_ + d_row, mockup::kTop, mockup::kBottom);
    col_ = std::clamp(col_ + d_col, mockup::kLeft, mockup::kRight);
    select_cell_slot();
  } else if (mono()) {
    row_ = std::clamp(row_ + d_row, kMonoTop, kMonoTop + int(kMonoAttributes.size()) - 1);
  } else {
    row_ = std::clamp(row_ + d_row, kFirstSampleRow, kLastSampleRow);
    col_ = std::clamp(col_ + 2 * d_col, kFirstSampleCol, kLastSampleCol);
  }
}

void ColourScreen::assign() {
  int attribute;
  if (mono()) {
    attribute = kMonoAttributes[size_t(row_ - kMonoTop)];
  } else {
    if (col_ % 2 == 0) --col_;
    const int m = (col_ - kFirstSampleCol) / 2, b = row_ - kFirstSampleRow;
    attribute = b * 16 + (m >= b ? m + 1 : m);
  }
  ctx_.colours.slots[size_t(slot_)] = uint16_t(attribute << 8);
  draw_slot_name();
  draw_mockup(ctx_);
}

void ColourScreen::set_all(const std::array<uint8_t, kColourSlots>& attributes) {
  for (int i = 0; i < kColourSlots; ++i) ctx_.colours.slots[size_t(i)] = uint16_t(attributes[size_t(i)] << 8);
  draw_slot_name();
  draw_mockup(ctx_);
}

void ColourScreen::save_to_file() {
  for (int i = 0; i < kColourSlots; ++i)
    ctx_.colours.user[size_t(palette_)][size_t(i)] = uint8_t(ctx_.colours.slots[size_t(i)] >> 8);
  // A failure stays in last_error: the reading loop shows it afterwards.
  (void)save_configuration(ctx_);
}

Leave ColourScreen::help() {
  if (document_takes_f1(ctx_)) {
    ctx_.dialog.document_f1_request = true;
    return Leave::cancel;
  }
  if (help_show(ctx_, kColourHelp) == Outcome::run_ended) return Leave::ended;
  draw_all();
  return Leave::stay;
}

Leave ColourScreen::on_key(uint16_t key) {
  auto ctrl = [](KeyName k) { return key_of(k, pc::kModCtrl); };
  if (is_cursor_key(key, keys::kScanLeft) || key == ctrl(KeyName::S)) move(0, mono() && in_box_ ? 0 : -1);
  else if (is_cursor_key(key, keys::kScanRight) || key == ctrl(KeyName::D)) move(0, mono() && in_box_ ? 0 : 1);
  else if (is_cursor_key(key, keys::kScanUp) || key == ctrl(KeyName::E)) move(-1, 0);
  else if (is_cursor_key(key, keys::kScanDown) || key == ctrl(KeyName::X)) move(1, 0);
  else if (key == keys::kTab || key == keys::kShiftTab) switch_area();
  else if (key == keys::kEnter || key == keys::kKpEnter) in_box_ ? assign() : switch_area();
  else if (key == key_of(KeyName::F4)) set_all(default_palettes()[size_t(palette_)]);
  else if (key == key_of(KeyName::F5)) set_all(ctx_.colours.author[size_t(palette_)]);
  else if (key == key_of(KeyName::F6)) set_all(ctx_.colours.user[size_t(palette_)]);
  else if (key == key_of(KeyName::F7)) save_to_file();
  else if (key == ctrl(KeyName::B)) blink_off(ctx_);
  else if (key == keys::kF1) return help();
  else if (key == keys::kF10) return Leave::keep;
  else if (key == keys::kEsc) return Leave::cancel;
  else if (!pc::host_key(ctx_.machine, key)) beep(ctx_);
  return Leave::stay;
}

Leave ColourScreen::on_click(int row, int col, int buttons) {
  if (buttons == 2) return Leave::cancel;
  for (const Button& b : kButtons)
    if (row == b.row && col >= b.col && col <= b.last_col) return on_key(b.key);
  if (row >= mockup::kTop && row <= mockup::kBottom && col >= mockup::kLeft && col <= mockup::kRight) {
    if (in_box_) leave_box();
    row_ = row, col_ = col;
    select_cell_slot();
    return Leave::stay;
  }
  const bool in_samples = mono() ? row >= kMonoTop && row < kMonoTop + 5 && col >= 60 && col <= 67
                                 : row >= kFirstSampleRow && row <= kLastSampleRow && col >= kFirstSampleCol &&
                                       col <= kLastSampleCol + 1;
  if (!in_samples) return Leave::stay;
  if (!in_box_) enter_box();
  row_ = row;
  col_ = mono() ? kMonoCol : col;
  assign();
  return Leave::stay;
}

}  // namespace

void colour_setup(Context& ctx) {
  colours_save_slots(ctx.colours);
  ColourScreen screen(ctx);
  if (ctx.input.mouse_state == 1) pc::mouse_move(ctx.machine, 25, 6);
  screen.draw_all();
  Leave leave = Leave::stay;
  while (leave == Leave::stay) {
    screen.show_cursor();
    mouse_show(ctx, true);
    const uint16_t key = key_poll(ctx);
    if (run_ended(ctx)) return;  // the screen stays as it stood
    if (key != 0) {
      leave = screen.on_key(key);
      continue;
    }
    const MouseButtons mouse = mouse_read(ctx);
    if (mouse.buttons != 1 && mouse.buttons != 2) continue;
    if (mouse_wait_release(ctx) == Outcome::run_ended) return;
    leave = screen.on_click(mouse.y, mouse.x, mouse.buttons);
  }
  if (leave == Leave::ended) return;
  if (leave == Leave::cancel && colours_slots_changed(ctx.colours)) colours_restore_slots(ctx.colours);
  mouse_show(ctx, false);
  hide_cursor(ctx);
}

}  // namespace htx
