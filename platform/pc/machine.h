// The PC the engine was written for, as plain state: text video memory, the
// BIOS cursor and video mode, the keyboard queue of BIOS key words and the
// shift bits, the mouse, the 18.2 Hz tick clock and the speaker. The engine
// reads and writes this; a Host presents it and fills its queues, a Sound
// plays its tones, and observers (the screen dump) see it settle.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/graphics.h"
#include "platform/pc/display.h"
#include "platform/pc/host.h"
#include "platform/pc/music_player.h"

namespace htx::pc {

constexpr int kTextRows = 25;
constexpr int kTextCols = 80;
constexpr int kVideoBytes = kTextRows * kTextCols * 2;  // 4 000
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;  // 18.2065

// BIOS shift-state bits (0040h:0017h).
constexpr uint8_t kShiftRight = 0x01;
constexpr uint8_t kShiftLeft = 0x02;
constexpr uint8_t kCtrl = 0x04;
constexpr uint8_t kAlt = 0x08;

// Cursor start scan line with this bit set switches the cursor off.
constexpr uint8_t kCursorOff = 0x20;

struct MouseState {
  bool installed = true;   // a mouse driver answers
  bool visible = false;    // pointer shown (by the backend, never in video memory)
  int x = 0;               // column in text modes, pixel in graphics modes
  int y = 0;
  int buttons = 0;         // bit 0 left, bit 1 right, bit 2 middle
  bool changed = false;    // an event not yet seen by a mouse poll
};

class PrinterPort;

struct Speaker {
  uint32_t beeps = 0;      // calls of the beep since the start
  int frequency = 0;       // Hz, 0 = silent
};

struct Machine {
  std::array<uint8_t, kVideoBytes> video_ram{};
  int cursor_row = 0;
  int cursor_col = 0;
  uint8_t cursor_start = 6;  // scan lines of the cursor shape
  uint8_t cursor_end = 7;
  int video_mode = 3;
  DisplayKind display = DisplayKind::vga;
  bool blink = true;  // attribute bit 7 blinks; false: bright background
  std::deque<uint16_t> key_queue;
  uint8_t shift_state = 0;
  MouseState mouse;
  uint32_t ticks = 0;
  Speaker speaker;
  bool input_ended = false;  // the host will never deliver input again
  // A host error (a dump that could not be written) was reported: the run
  // ends with status 2 as other host errors do.
  bool host_failed = false;
  // The graphics side: the kit's mode, frame buffer pages and palette while a
  // graphics mode is on (video_mode is then the kit's mode number).
  kit::Graphics graphics;
  Host* host = nullptr;
  Sound* sound = nullptr;    // null: tones are silent (their time still passes)
  PrinterPort* printer = nullptr;  // the first parallel port; null: no printer
  std::string clipboard;     // the text last copied to the host's clipboard (UTF-8)
  // Music playing while the program goes on; each move of the clock
  // through a poll or a wait starts the tones that are due.
  BackgroundMusic music;
  std::vector<DisplayObserver*> observers;

  explicit Machine(DisplayKind kind = DisplayKind::vga);
};

// Before the program starts: the machine has another display adapter (its
// start mode, a blank screen, the cursor shape that adapter starts with).
void choose_display(Machine& m, DisplayKind kind);

// BIOS keyboard: 0 when no key is waiting. Never blocks; a poll that finds the
// queue empty lets the host idle once (which is how time passes).
uint16_t bios_key_poll(Machine& m);
// BIOS keyboard: is a key waiting, without taking it and without idling.
bool bios_key_ready(const Machine& m);

// Mouse driver position and buttons. A poll that finds no unseen mouse event
// lets the host idle once first.
struct MouseReading {
  int x;
  int y;
  int buttons;
  bool fresh;  // this poll saw an event no earlier poll had seen
};
MouseReading mouse_poll(Machine& m);
// The driver moves the pointer only inside the kit's mouse limits (the
// whole screen unless the program narrowed them): every move is held there.
void mouse_move(Machine& m, int x, int y);

// Where the mouse driver's units meet the screen: a column and row in text
// modes, a pixel in graphics modes. A backend reports the pointer as a
// character cell of its own (column, row from 0) plus, where it knows it, the
// pixel inside that cell in eighths; the machine turns that into its units.
// False when the cell lies outside the machine's screen: such an event is
// none of the program's business (a click beside the screen in a terminal
// larger than the PC's).
struct PointerCell {
  int col = 0;
  int row = 0;
};
bool pointer_in_screen(const Machine& m, PointerCell cell, int& x, int& y);
// A pointer event from a backend, in its cells: moves the pointer and sets
// the buttons, or does nothing outside the screen.
void pointer_event(Machine& m, PointerCell cell, int buttons);
// The same from a backend that knows the driver's units itself (a picture
// shown at another scale): (x, y) in pixels in graphics modes, the cell in
// text modes. Held inside the mouse limits.
void pointer_event_at(Machine& m, int x, int y, int buttons);
// An event beside the machine's screen: only buttons let go count.
void pointer_event_outside(Machine& m, int buttons);

// BIOS video services.
void bios_set_mode(Machine& m, int mode);  // text modes clear the screen
void bios_scroll(Machine& m, int lines, int top, int left, int bottom, int right,
                 uint8_t attr, bool up);  // lines 0 clears the window
void bios_set_cursor(Machine& m, int row, int col);
void bios_set_cursor_shape(Machine& m, uint8_t start, uint8_t end);
void bios_set_blink(Machine& m, bool blink);
bool cursor_shown(const Machine& m);  // on the screen and not switched off

// Clock and speaker.
uint32_t clock_ticks(const Machine& m);
bool wait_ticks(Machine& m, uint32_t ticks, bool key_ends);
// The speaker sounds `hz` for `ticks` clock ticks (counted as a beep); the
// caller lets the ticks pass. Music tones go through play_tone alone.
void speaker_beep(Machine& m, uint32_t hz, uint32_t ticks);
void play_tone(Machine& m, uint32_t hz, uint32_t ms, ToneSource source);
uint32_t ticks_to_ms(uint32_t ticks);

// A key the program has no use for where it was read: when it is one of the
// host's own (Ctrl-Z, Ctrl-L, Alt-Enter), the host acts on it and this
// returns true.
bool host_key(Machine& m, uint16_t key);

// The display and the moments of a run the observers see.
void present(Machine& m);
void set_title(Machine& m, std::string_view title);
void console_write(Machine& m, std::string_view text);
// No input will ever come again (the script is used up, the terminal hung
// up): observers see the screen as it stands, then input_ended is set.
void end_of_input(Machine& m);
// The program ends: the screen it leaves, before the last clear.
void show_final_screen(Machine& m);
// The very end, with the exit status; a program that never took the
// screen still lets the observers see it. Returns the status to end with:
// 2 when a host error was reported, else `status`.
int finish_run(Machine& m, int status);

}  // namespace htx::pc
