// The BIOS key words of a US 101/102-key keyboard (INT 16h, enhanced
// services): scan code in the high byte, character in the low byte. Both the
// input script and the terminal decoder name a physical key and the modifiers
// held with it; this turns that into the word the BIOS would have queued, and
// typed characters into the word of the key that types them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace htx::pc {

// Modifiers use the BIOS shift-state bits, so the bits a key implies while it
// is pending are the modifiers themselves (Shift as the left Shift key).
constexpr uint8_t kModShift = 0x02;
constexpr uint8_t kModCtrl = 0x04;
constexpr uint8_t kModAlt = 0x08;

// Every key that has a name. Bare cursor names are the keypad keys with
// NumLock off; Grey* is the separate cursor block; Kp* the keypad with NumLock
// on (digits) and its operator keys.
enum class KeyName : uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Backquote,
  Backslash, Comma, Period, Slash,
  Esc, Enter, KpEnter, Tab, Backspace, Space,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home, End, PgUp, PgDn, Up, Down, Left, Right, Ins, Del,
  GreyHome, GreyEnd, GreyPgUp, GreyPgDn, GreyUp, GreyDown, GreyLeft, GreyRight,
  GreyIns, GreyDel,
  Kp0, Kp1, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9, KpPeriod,
  KpPlus, KpMinus, KpStar, KpSlash,
};

}  // namespace htx::pc

#include "platform/pc/key_table.h"

namespace htx::pc {

// The word for a key with modifiers (kMod* bits), or nothing when the BIOS
// has no word for that combination (Ctrl-1, Alt with a keypad digit).
// Alt wins over Ctrl, and Ctrl over Shift, as in the BIOS keyboard handler.
constexpr std::optional<uint16_t> key_word(KeyName key, uint8_t modifiers = 0) {
  const key_table::KeyRow& row = key_table::row_of(key);
  uint16_t word = row.plain;
  if (modifiers & kModAlt)
    word = row.alt;
  else if (modifiers & kModCtrl)
    word = row.ctrl;
  else if (modifiers & kModShift)
    word = row.shift;
  if (word == 0) return std::nullopt;
  return word;
}

// The same where the combination is known to have a word: the constant a
// program compares key words with (key_of(KeyName::X, kModAlt) is Alt-X).
// A combination without one does not compile.
constexpr uint16_t key_of(KeyName key, uint8_t modifiers = 0) {
  return key_word(key, modifiers).value();
}

// The scan code (high byte) of a key's plain word: what the cursor keys'
// three forms share.
constexpr uint8_t scan_of(KeyName key) { return static_cast<uint8_t>(key_of(key) >> 8); }

// The word queued when a character is typed: printable ASCII as the US key
// that types it (with Shift where the key needs it), anything else as its
// code page 437 byte with scan code 0.
uint16_t typed_char_word(uint8_t cp437);
// Shift-state bits held while a typed character is pending (Shift for 'A',
// '!', ...; none otherwise).
uint8_t typed_char_shift(uint8_t cp437);

// The key that types a printable ASCII character, and whether Shift is
// needed; nothing for other characters.
struct CharKey {
  KeyName key;
  bool shifted;
};
std::optional<CharKey> key_for_char(uint8_t ch);

// The key a script names: "PgUp", "F11", "Grey-Up", "Kp-8", "X", "-", ...
// (letters and the spelled-out names in any case).
std::optional<KeyName> key_name_from_text(std::string_view text);
std::string_view key_name_text(KeyName key);

// A whole key token: modifier prefixes "Shift-", "Ctrl-", "Alt-" in any
// order and case before a key name ("Ctrl-Alt-Del", "Alt-X", "Ctrl--").
struct KeyChord {
  KeyName key;
  uint8_t modifiers;
};
std::optional<KeyChord> parse_key_chord(std::string_view text);

}  // namespace htx::pc
