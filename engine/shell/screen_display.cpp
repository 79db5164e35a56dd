// Display detection at start-up, the blink/intensity switch and the cursor.
#include <algorithm>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "platform/pc/machine.h"
#include "platform/pc/video_bios.h"

namespace htx {
namespace {

constexpr int kClassMda = 0;
constexpr int kClassCga = 1;
constexpr int kClassEga = 2;
constexpr int kClassVga = 3;

// Active display codes of a colour display: 08h (VGA colour), 0Ah (MCGA
// digital colour) and the codes from 0Ch up to 7Fh. 07h, 0Bh and codes from
// 80h on are monochrome or unknown.
bool colour_display_code(uint8_t code) {
  return code == 0x08 || code == 0x0A || (code >= 0x0C && code <= 0x7F);
}

bool blink_switch_allowed(const Context& ctx) {
  return (ctx.screen.DisplayFlags & kDisplayMda) == 0 && ctx.screen.text_mode != 7;
}

}  // namespace

void detect_display(Context& ctx) {
  pc::Machine& m = ctx.machine;
  ScreenState& screen = ctx.screen;
  const int current_mode = m.video_mode;

  int display_class = kClassCga;
  bool colour = false;
  const pc::DisplayCombination combination = pc::bios_display_combination(m);
  if (combination.al == 0x1A) {
    display_class = kClassVga;
    colour = colour_display_code(combination.active_display);
  } else {
    const pc::EgaInformation ega = pc::bios_ega_information(m);
    if (ega.bl == 0x10) {
      display_class = current_mode == 7 ? kClassMda : kClassCga;
    } else {
      display_class = kClassEga;
      colour = ega.bh == 0;
    }
  }

  screen.DisplayFlags = static_cast<uint16_t>(1u << display_class);
  if (pc::is_text_mode(current_mode)) {
    screen.text_mode = current_mode;
  } else if (display_class == kClassMda) {
    screen.text_mode = 7;
  } else {
    screen.text_mode = pc::text_mode_available(m, 3) ? 3 : 2;
  }

  // Mode 7 is a monochrome mode whatever the adapter could do otherwise.
  if (screen.text_mode == 7) {
    screen.video_segment = 0xB000;
    colour = false;
  } else {
    screen.video_segment = 0xB800;
  }
  if (colour) screen.DisplayFlags |= kDisplayColour;
  if (display_class != kClassMda) screen.DisplayFlags |= kDisplayNotMda;

  // The DOS prompt's colours: the first cell of the row above the cursor,
  // where the command that started us was typed.
  const int row = std::clamp(m.cursor_row - 1, 0, pc::kTextRows - 1);
  screen.dos_screen_attr = static_cast<uint16_t>(m.video_ram[row * pc::kTextCols * 2 + 1] << 8);
}

void blink_off(Context& ctx) {
  if (blink_switch_allowed(ctx)) pc::bios_set_blink(ctx.machine, false);
}

void blink_on(Context& ctx) {
  if (blink_switch_allowed(ctx)) pc::bios_set_blink(ctx.machine, true);
}

void set_cursor(Context& ctx, int row, int col) { pc::bios_set_cursor(ctx.machine, row, col); }

CursorPosition get_cursor(Context& ctx) {
  return {ctx.machine.cursor_row, ctx.machine.cursor_col};
}

CursorPosition hide_cursor(Context& ctx) {
  const CursorPosition was = get_cursor(ctx);
  ctx.screen.saved_cursor_row = was.row;
  ctx.screen.saved_cursor_col = was.col;
  // Row 25 is just below the screen: the cursor is parked out of sight.
  set_cursor(ctx, pc::kTextRows, 0);
  return was;
}

void restore_cursor(Context& ctx) {
  set_cursor(ctx, ctx.screen.saved_cursor_row, ctx.screen.saved_cursor_col);
}

void block_cursor(Context& ctx, bool on) {
  pc::Machine& m = ctx.machine;
  ScreenState& screen = ctx.screen;
  if (on) {
    if (!screen.cursor_shape_saved) {
      screen.saved_cursor_start = m.cursor_start;
      screen.saved_cursor_end = m.cursor_end;
      screen.cursor_shape_saved = true;
    }
    // The character cell is 14 scan lines high in mode 7, 8 otherwise.
    pc::bios_set_cursor_shape(m, 0, screen.text_mode == 7 ? 12 : 7);
  } else if (screen.cursor_shape_saved) {
    pc::bios_set_cursor_shape(m, screen.saved_cursor_start, screen.saved_cursor_end);
  }
}

}  // namespace htx
