// Keyboard and mouse input as the whole program reads it: BIOS key words from
// one non-blocking poll, the shift state, and the mouse conventions (click on
// press then wait for the release, position carried across mode changes).
//
// The run ends when the input does: once the host can deliver nothing more
// and no key is left, a poll marks the run as ended (run_ended) and shows
// the screen as it stands to the host and its observers as the program's
// last (that is what --dump writes). From then on every poll finds
// nothing, and every modal screen returns at once with its "run ended"
// result (kRunEnded, Outcome::run_ended, WaitEnd::run_ended), acting on
// nothing; each caller passes it up unchanged to the start-up, which ends
// the program. A screen left half-done is never cancelled or saved.
#pragma once

#include <cstdint>

#include "platform/pc/key_words.h"

namespace htx {

struct Context;

// Key words every modal loop compares against (scan code high, character
// low), named by the keys that give them.
namespace keys {
using pc::KeyName;
using pc::key_of;
using pc::kModAlt;
using pc::kModCtrl;
using pc::kModShift;
constexpr uint16_t kEsc = key_of(KeyName::Esc);
constexpr uint16_t kEnter = key_of(KeyName::Enter);
constexpr uint16_t kKpEnter = key_of(KeyName::KpEnter);
constexpr uint16_t kCtrlEnter = key_of(KeyName::Enter, kModCtrl);
constexpr uint16_t kBackspace = key_of(KeyName::Backspace);
constexpr uint16_t kCtrlBackspace = key_of(KeyName::Backspace, kModCtrl);
constexpr uint16_t kTab = key_of(KeyName::Tab);
constexpr uint16_t kShiftTab = key_of(KeyName::Tab, kModShift);
constexpr uint16_t kSpace = key_of(KeyName::Space);
constexpr uint16_t kF1 = key_of(KeyName::F1);
constexpr uint16_t kF5 = key_of(KeyName::F5);
constexpr uint16_t kF10 = key_of(KeyName::F10);
constexpr uint16_t kAltF1 = key_of(KeyName::F1, kModAlt);
constexpr uint16_t kCtrlPgUp = key_of(KeyName::PgUp, kModCtrl);
constexpr uint16_t kCtrlPgDn = key_of(KeyName::PgDn, kModCtrl);
// The keypad's minus and plus (the grey keys beside the digits).
constexpr uint16_t kGreyMinus = key_of(KeyName::KpMinus);
constexpr uint16_t kGreyPlus = key_of(KeyName::KpPlus);
constexpr uint16_t kCtrlLeft = key_of(KeyName::Left, kModCtrl);
constexpr uint16_t kCtrlGreyLeft = key_of(KeyName::GreyLeft, kModCtrl);
constexpr uint16_t kAltP = key_of(KeyName::P, kModAlt);
constexpr uint16_t kAltX = key_of(KeyName::X, kModAlt);
// The WordStar-style control keys of the menus and entry fields.
constexpr uint16_t kCtrlC = key_of(KeyName::C, kModCtrl);
constexpr uint16_t kCtrlD = key_of(KeyName::D, kModCtrl);
constexpr uint16_t kCtrlE = key_of(KeyName::E, kModCtrl);
constexpr uint16_t kCtrlG = key_of(KeyName::G, kModCtrl);
constexpr uint16_t kCtrlJ = key_of(KeyName::J, kModCtrl);
constexpr uint16_t kCtrlL = key_of(KeyName::L, kModCtrl);
constexpr uint16_t kCtrlS = key_of(KeyName::S, kModCtrl);
constexpr uint16_t kCtrlX = key_of(KeyName::X, kModCtrl);
// What key_wait returns for a click: no key has this word.
constexpr uint16_t kClickWord = 0xFFFF;
// Cursor keys come as three words (keypad, keypad with NumLock, grey block);
// is_cursor_key() treats them alike.
constexpr uint8_t kScanHome = pc::scan_of(KeyName::Home);
constexpr uint8_t kScanUp = pc::scan_of(KeyName::Up);
constexpr uint8_t kScanPgUp = pc::scan_of(KeyName::PgUp);
constexpr uint8_t kScanLeft = pc::scan_of(KeyName::Left);
constexpr uint8_t kScanRight = pc::scan_of(KeyName::Right);
constexpr uint8_t kScanEnd = pc::scan_of(KeyName::End);
constexpr uint8_t kScanDown = pc::scan_of(KeyName::Down);
constexpr uint8_t kScanPgDn = pc::scan_of(KeyName::PgDn);
constexpr uint8_t kScanIns = pc::scan_of(KeyName::Ins);
constexpr uint8_t kScanDel = pc::scan_of(KeyName::Del);
}  // namespace keys

// True when `key` is the cursor-block key with this scan code in any of its
// three forms (NumLock off, NumLock on, grey block).
bool is_cursor_key(uint16_t key, uint8_t scan);
// Home, Up, PgUp, Left, Right, End, Down or PgDn, in any of the three forms.
bool is_movement_key(uint16_t key);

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
