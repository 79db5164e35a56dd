// The keyboard: one non-blocking poll of the BIOS, the wait for any key or
// click, the Ctrl-Break guard, the shift-state tests and the cursor-key forms.
#include "engine/context.h"
#include "engine/ui/input.h"
#include "platform/pc/machine.h"

namespace htx {
namespace {

// The character a keypad key types with NumLock on, by scan code.
uint8_t numlock_character(uint8_t scan) {
  switch (scan) {
    case keys::kScanHome: return '7';
    case keys::kScanUp: return '8';
    case keys::kScanPgUp: return '9';
    case keys::kScanLeft: return '4';
    case keys::kScanRight: return '6';
    case keys::kScanEnd: return '1';
    case keys::kScanDown: return '2';
    case keys::kScanPgDn: return '3';
    case keys::kScanIns: return '0';
    case keys::kScanDel: return '.';
    default: return 0;
  }
}

// What the older BIOS keyboard services (00h/01h) make of a key word: the
// grey cursor block reads as the keypad keys, the grey Enter and slash as the
// main ones, and keys an 84-key keyboard does not have (F11, F12 and the
// enhanced Alt and Ctrl combinations) are not reported at all (0).
uint16_t as_standard_key(uint16_t key) {
  const uint8_t scan = key >> 8;
  const uint8_t ch = key & 0xFF;
  if (scan == 0xE0) {
    constexpr uint16_t main_enter = keys::kEnter & 0xFF00;
    return ch == '/' ? pc::key_of(pc::KeyName::Slash) : static_cast<uint16_t>(main_enter | ch);
  }
  if (scan > 0x84) return 0;
  if (ch == 0xE0 && scan != 0) return static_cast<uint16_t>(scan << 8);
  return key;
}

}  // namespace

bool is_cursor_key(uint16_t key, uint8_t scan) {
  const uint8_t numlock = numlock_character(scan);
  if (numlock == 0 || (key >> 8) != scan) return false;
  const uint8_t ch = key & 0xFF;
  return ch == 0x00 || ch == 0xE0 || ch == numlock;
}

bool is_movement_key(uint16_t key) {
  for (const uint8_t scan : {keys::kScanHome, keys::kScanUp, keys::kScanPgUp, keys::kScanLeft, keys::kScanRight,
                             keys::kScanEnd, keys::kScanDown, keys::kScanPgDn})
    if (is_cursor_key(key, scan)) return true;
  return false;
}

void kbd_init(Context& ctx) {
  // The machine's keyboard is a 101/102-key one, so the enhanced services
  // apply. Ctrl-Break reaches nobody while the guard is in: the BIOS leaves a
  // zero word in the queue, which key_poll reads as "no key".
  ctx.input.enhanced_keyboard = 0x10;
  ctx.input.break_guard_installed = true;
}

void kbd_done(Context& ctx) { ctx.input.break_guard_installed = false; }

bool run_ended(const Context& ctx) { return ctx.input.run_ended; }

bool input_is_over(Context& ctx) {
  if (ctx.input.run_ended) return true;
  pc::Machine& m = ctx.machine;
  if (!m.input_ended || !m.key_queue.empty()) return false;
  // Once the host can deliver nothing more, a program waiting for a key
  // would wait forever: the run ends here. What the user saw last is the
  // screen as it stands now, before any screen is taken down.
  ctx.input.run_ended = true;
  pc::show_final_screen(m);
  return true;
}

uint16_t key_poll(Context& ctx) {
  if (ctx.input.run_ended) return 0;
  pc::Machine& m = ctx.machine;
  uint16_t key = pc::bios_key_poll(m);
  if (ctx.input.enhanced_keyboard == 0) key = as_standard_key(key);
  if (key == 0) input_is_over(ctx);
  // A key read breaks a chain of events that jump (the guard against
  // cards whose events jump to each other for ever).
  if (key != 0) {
    ctx.actions.event_jumps = 0;
    ++ctx.actions.inputs_read;
  }
  return key;
}

uint16_t key_wait(Context& ctx) {
  while (!run_ended(ctx)) {
    if (const uint16_t key = key_poll(ctx)) return key;
    if (ctx.input.mouse_state != 0 && mouse_read(ctx).buttons != 0) {
      if (mouse_wait_release(ctx) == Outcome::run_ended) break;
      return keys::kClickWord;
    }
  }
  return 0;
}

bool shift_down(Context& ctx) {
  return (ctx.machine.shift_state & (pc::kShiftLeft | pc::kShiftRight)) != 0;
}

bool ctrl_down(Context& ctx) { return (ctx.machine.shift_state & pc::kCtrl) != 0; }

bool alt_down(Context& ctx) { return (ctx.machine.shift_state & pc::kAlt) != 0; }

}  // namespace htx
