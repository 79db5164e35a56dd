// Turns the bytes a terminal sends into BIOS key words and mouse events: the
// xterm family's escape sequences (CSI and SS3 forms with their modifier
// parameter, the Linux console's function keys, Esc-prefixed Alt keys,
// modifyOtherKeys), the kitty keyboard protocol (every key as CSI u, with
// press and release and the modifier keys themselves), control characters,
// UTF-8 text and SGR mouse reports.
//
// Decoded by hand rather than by curses: curses turns a sequence into one of
// its own key codes, which loses Alt (an Esc prefix), most modifier
// combinations and the SGR mouse's motion and modifiers, and it reads the
// terminal itself, so it could not be driven byte by byte from a test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace htx::term {

struct InputEvent {
  // key: a key word; mouse: a mouse report; modifiers: the modifier keys
  // held changed (kitty protocol; `shift` holds them); keyboard_protocol:
  // the terminal answered that it speaks the kitty keyboard protocol;
  // device_attributes: its primary device attributes came (`word` 1 when
  // they name sixel graphics, else 0).
  enum class Kind { key, mouse, modifiers, keyboard_protocol, device_attributes };
  Kind kind = Kind::key;
  uint16_t word = 0;     // key: the BIOS key word
  uint8_t shift = 0;     // BIOS shift-state bits held with the key or click
  int col = 0;           // mouse: cell, from 0
  int row = 0;
  int buttons = 0;       // mouse: bit 0 left, bit 1 right, bit 2 middle (after the event)
  bool operator==(const InputEvent&) const = default;
};

class InputDecoder {
 public:
  // Which byte the terminal's Backspace key sends (terminfo kbs): the other
  // of 7Fh/08h is then Ctrl-Backspace or Ctrl-H.
  explicit InputDecoder(uint8_t backspace_byte = 0x7F) : backspace_byte_(backspace_byte) {}

  // Takes bytes in; complete keys and mouse events are appended to `out`.
  void feed(std::string_view bytes, std::vector<InputEvent>& out);

  // The start of a sequence is waiting for more bytes (a lone Esc, say).
  bool pending() const { return !buffer_.empty(); }

  // No more bytes came within the time-out: what waits is taken as it
  // stands (a lone Esc is the Esc key, Esc-[ is Alt-[).
  void flush(std::vector<InputEvent>& out);

 private:
  enum class Parse { done, incomplete };
  Parse parse_one(bool at_timeout, std::vector<InputEvent>& out, size_t& used);
  Parse parse_csi(size_t start, std::vector<InputEvent>& out, size_t& used);
  Parse parse_ss3(size_t start, uint8_t extra_mods, std::vector<InputEvent>& out, size_t& used);
  Parse parse_char(size_t start, uint8_t extra_mods, bool at_timeout,
                   std::vector<InputEvent>& out, size_t& used);
  void emit_mouse(int code, int x, int y, bool release, std::vector<InputEvent>& out);
  void emit_kitty_key(int code, int shifted_code, int modifier_param, int event_type,
                      std::vector<InputEvent>& out);
  void note_modifiers(uint8_t mods, std::vector<InputEvent>& out);

  std::string buffer_;
  uint8_t backspace_byte_;
  int buttons_ = 0;
  uint8_t held_ = 0;  // modifier keys down, as BIOS shift bits (kitty protocol)
};

}  // namespace htx::term
