// Keyboard and mouse input as the whole program reads it: BIOS key words from
// one non-blocking poll, the shift state, and the mouse conventions (click on
// press then wait for the release, position carried across mode changes).
//
// The run ends when the input does: once the host can deliver nothing more
// and no key is left, a poll marks the run as ended (run_ended) and the last
// screen goes to the host as it stands. From then on every poll finds
// nothing, and every modal screen returns at once with its "run ended"
// result (kRunEnded, Outcome::run_ended, WaitEnd::run_ended), acting on
// nothing; each caller passes it up unchanged to the start-up, which ends
// the program. A screen left half-done is never cancelled or saved.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

// Key words every modal loop compares against (scan code high, character low).
namespace keys {
constexpr uint16_t kEsc = 0x011B;
constexpr uint16_t kEnter = 0x1C0D;
constexpr uint16_t kKpEnter = 0xE00D;
constexpr uint16_t kCtrlEnter = 0x1C0A;
constexpr uint16_t kBackspace = 0x0E08;
constexpr uint16_t kTab = 0x0F09;
constexpr uint16_t kShiftTab = 0x0F00;
constexpr uint16_t kSpace = 0x3920;
constexpr uint16_t kF1 = 0x3B00;
constexpr uint16_t kF5 = 0x3F00;
constexpr uint16_t kF10 = 0x4400;
constexpr uint16_t kAltF1 = 0x6800;
constexpr uint16_t kCtrlPgUp = 0x8400;
constexpr uint16_t kCtrlPgDn = 0x7600;
constexpr uint16_t kGreyMinus = 0x4A2D;
constexpr uint16_t kGreyPlus = 0x4E2B;
// What key_wait returns for a click: no key has this word.
constexpr uint16_t kClickWord = 0xFFFF;
// Cursor keys come as three words (keypad, keypad with NumLock, grey block);
// is_key() treats them alike.
constexpr uint8_t kScanHome = 0x47;
constexpr uint8_t kScanUp = 0x48;
constexpr uint8_t kScanPgUp = 0x49;
constexpr uint8_t kScanLeft = 0x4B;
constexpr uint8_t kScanRight = 0x4D;
constexpr uint8_t kScanEnd = 0x4F;
constexpr uint8_t kScanDown = 0x50;
constexpr uint8_t kScanPgDn = 0x51;
constexpr uint8_t kScanIns = 0x52;
constexpr uint8_t kScanDel = 0x53;
}  // namespace keys

// True when `key` is the cursor-block key with this scan code in any of its
// three forms (NumLock off, NumLock on, grey block).
bool is_cursor_key(uint16_t key, uint8_t scan);

// What a modal screen that answers with a number (a dialog, a menu, the
// question box, an entry field) gives back when the run ended while it was
// open: no code of theirs has this value.
constexpr int kRunEnded = -2000;

// What a modal screen with nothing else to report gives back.
enum class [[nodiscard]] Outcome { done, run_ended };

struct InputState {
  uint8_t enhanced_keyboard = 0x10;  // 10h: 101/102-key keyboard services
  bool break_guard_installed = false;
  int mouse_state = 0;  // -1 wanted, not yet initialised; 0 none; 1 present
  int mouse_col = 0;    // last position in text cells
  int mouse_row = 0;
  int mouse_px = 0;     // and in pixels
  int mouse_py = 0;
  int mouse_mode = 3;   // video mode the position was taken in
  int recorded_x = 0;   // position recorded for movement detection
  int recorded_y = 0;
  bool run_ended = false;  // a poll found the input ended (see above)
};

// True once a poll found the input ended.
bool run_ended(const Context& ctx);
// The test every poll makes when it finds nothing: true when the input has
// ended and no key is left (the first time, the run is marked ended and the
// host takes its last look at the screen).
bool input_is_over(Context& ctx);

void kbd_init(Context& ctx);
void kbd_done(Context& ctx);
uint16_t key_poll(Context& ctx);  // 0: no key waiting (or the run ended); never blocks
uint16_t key_wait(Context& ctx);  // a key, a click (kClickWord), or 0: the run ended
bool shift_down(Context& ctx);
bool ctrl_down(Context& ctx);
bool alt_down(Context& ctx);

// The pointer position (cells in text mode, pixels in graphics) and buttons
// (1 left, 2 right); without a mouse, and once the run ended, all zero.
struct MouseButtons {
  int x;
  int y;
  int buttons;
};
MouseButtons mouse_read(Context& ctx);
// The mouse driver is asked once, the first time the reading loop runs with
// the mouse wanted (mouse_state -1): mouse_state becomes 1 or 0. Returns
// whether a mouse is present.
bool mouse_init(Context& ctx);
void mouse_show(Context& ctx, bool visible);
// Waits until every button is up; run_ended when the input ended first.
Outcome mouse_wait_release(Context& ctx);
void mouse_save_pos(Context& ctx);
void mouse_restore_pos(Context& ctx);
bool mouse_moved(Context& ctx, int test);

}  // namespace htx
