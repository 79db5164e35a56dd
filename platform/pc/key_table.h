// The BIOS key words of every named key, as constant data: the word alone,
// with Shift, with Ctrl and with Alt. Included by key_words.h once KeyName
// is defined; read through key_word() and key_of().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace htx::pc::key_table {

// One physical key: its name in scripts and the word the BIOS queues for it
// alone, with Shift, with Ctrl and with Alt. 0 = the BIOS queues nothing.
struct KeyRow {
  KeyName key;
  std::string_view name;
  uint16_t plain;
  uint16_t shift;
  uint16_t ctrl;
  uint16_t alt;
};

constexpr KeyRow letter(KeyName key, std::string_view name, uint16_t scan) {
  const char upper = name[0];
  const uint16_t high = static_cast<uint16_t>(scan << 8);
  return {key, name, static_cast<uint16_t>(high | (upper - 'A' + 'a')),
          static_cast<uint16_t>(high | upper), static_cast<uint16_t>(high | (upper - 'A' + 1)),
          high};
}

constexpr KeyRow function_key(KeyName key, std::string_view name, int n) {
  // F1-F10 run in four blocks of ten; F11 and F12 came later and sit apart.
  if (n <= 10) {
    const uint16_t i = static_cast<uint16_t>((n - 1) << 8);
    return {key, name, static_cast<uint16_t>(0x3B00 + i), static_cast<uint16_t>(0x5400 + i),
            static_cast<uint16_t>(0x5E00 + i), static_cast<uint16_t>(0x6800 + i)};
  }
  const uint16_t i = static_cast<uint16_t>((n - 11) << 8);
  return {key, name, static_cast<uint16_t>(0x8500 + i), static_cast<uint16_t>(0x8700 + i),
          static_cast<uint16_t>(0x8900 + i), static_cast<uint16_t>(0x8B00 + i)};
}

using K = KeyName;

// In KeyName order, so that a row is found by index.
constexpr std::array kKeys = {
    letter(K::A, "A", 0x1E), letter(K::B, "B", 0x30), letter(K::C, "C", 0x2E),
    letter(K::D, "D", 0x20), letter(K::E, "E", 0x12), letter(K::F, "F", 0x21),
    letter(K::G, "G", 0x22), letter(K::H, "H", 0x23), letter(K::I, "I", 0x17),
    letter(K::J, "J", 0x24), letter(K::K, "K", 0x25), letter(K::L, "L", 0x26),
    letter(K::M, "M", 0x32), letter(K::N, "N", 0x31), letter(K::O, "O", 0x18),
    letter(K::P, "P", 0x19), letter(K::Q, "Q", 0x10), letter(K::R, "R", 0x13),
    letter(K::S, "S", 0x1F), letter(K::T, "T", 0x14), letter(K::U, "U", 0x16),
    letter(K::V, "V", 0x2F), letter(K::W, "W", 0x11), letter(K::X, "X", 0x2D),
    letter(K::Y, "Y", 0x15), letter(K::Z, "Z", 0x2C),
    KeyRow{K::Digit0, "0", 0x0B30, 0x0B29, 0, 0x8100},
    KeyRow{K::Digit1, "1", 0x0231, 0x0221, 0, 0x7800},
    KeyRow{K::Digit2, "2", 0x0332, 0x0340, 0x0300, 0x7900},
    KeyRow{K::Digit3, "3", 0x0433, 0x0423, 0, 0x7A00},
    KeyRow{K::Digit4, "4", 0x0534, 0x0524, 0, 0x7B00},
    KeyRow{K::Digit5, "5", 0x0635, 0x0625, 0, 0x7C00},
    KeyRow{K::Digit6, "6", 0x0736, 0x075E, 0x071E, 0x7D00},
    KeyRow{K::Digit7, "7", 0x0837, 0x0826, 0, 0x7E00},
    KeyRow{K::Digit8, "8", 0x0938, 0x092A, 0, 0x7F00},
    KeyRow{K::Digit9, "9", 0x0A39, 0x0A28, 0, 0x8000},
    KeyRow{K::Minus, "-", 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    KeyRow{K::Equals, "=", 0x0D3D, 0x0D2B, 0, 0x8300},
    KeyRow{K::LeftBracket, "[", 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},
    KeyRow{K::RightBracket, "]", 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},
    KeyRow{K::Semicolon, ";", 0x273B, 0x273A, 0, 0x2700},
    KeyRow{K::Quote, "'", 0x2827, 0x2822, 0, 0x2800},
    KeyRow{K::Backquote, "`", 0x2960, 0x297E, 0, 0x2900},
    KeyRow{K::Backslash, "\\", 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},
    KeyRow{K::Comma, ",", 0x332C, 0x333C, 0, 0x3300},
    KeyRow{K::Period, ".", 0x342E, 0x343E, 0, 0x3400},
    KeyRow{K::Slash, "/", 0x352F, 0x353F, 0, 0x3500},
    KeyRow{K::Esc, "Esc", 0x011B, 0x011B, 0x011B, 0x0100},
    KeyRow{K::Enter, "Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    KeyRow{K::KpEnter, "KpEnter", 0xE00D, 0xE00D, 0xE00A, 0xA600},
    KeyRow{K::Tab, "Tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    KeyRow{K::Backspace, "Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    KeyRow{K::Space, "Space", 0x3920, 0x3920, 0x3920, 0x3920},
    function_key(K::F1, "F1", 1), function_key(K::F2, "F2", 2),
    function_key(K::F3, "F3", 3), function_key(K::F4, "F4", 4),
    function_key(K::F5, "F5", 5), function_key(K::F6, "F6", 6),
    function_key(K::F7, "F7", 7), function_key(K::F8, "F8", 8),
    function_key(K::F9, "F9", 9), function_key(K::F10, "F10", 10),
    function_key(K::F11, "F11", 11), function_key(K::F12, "F12", 12),
    // Keypad with NumLock off: Shift gives the digit. Alt on the keypad is
    // the BIOS's enter-a-character-code mode and queues nothing of its own;
    // a script's Alt-Left is taken as the grey key's Alt form, which is what
    // every terminal sends for it anyway.
    KeyRow{K::Home, "Home", 0x4700, 0x4737, 0x7700, 0x9700},
    KeyRow{K::End, "End", 0x4F00, 0x4F31, 0x7500, 0x9F00},
    KeyRow{K::PgUp, "PgUp", 0x4900, 0x4939, 0x8400, 0x9900},
    KeyRow{K::PgDn, "PgDn", 0x5100, 0x5133, 0x7600, 0xA100},
    KeyRow{K::Up, "Up", 0x4800, 0x4838, 0x8D00, 0x9800},
    KeyRow{K::Down, "Down", 0x5000, 0x5032, 0x9100, 0xA000},
    KeyRow{K::Left, "Left", 0x4B00, 0x4B34, 0x7300, 0x9B00},
    KeyRow{K::Right, "Right", 0x4D00, 0x4D36, 0x7400, 0x9D00},
    KeyRow{K::Ins, "Ins", 0x5200, 0x5230, 0x9200, 0xA200},
    KeyRow{K::Del, "Del", 0x5300, 0x532E, 0x9300, 0xA300},
    // The grey cursor block: E0h in the character byte tells it apart.
    KeyRow{K::GreyHome, "Grey-Home", 0x47E0, 0x47E0, 0x77E0, 0x9700},
    KeyRow{K::GreyEnd, "Grey-End", 0x4FE0, 0x4FE0, 0x75E0, 0x9F00},
    KeyRow{K::GreyPgUp, "Grey-PgUp", 0x49E0, 0x49E0, 0x84E0, 0x9900},
    KeyRow{K::GreyPgDn, "Grey-PgDn", 0x51E0, 0x51E0, 0x76E0, 0xA100},
    KeyRow{K::GreyUp, "Grey-Up", 0x48E0, 0x48E0, 0x8DE0, 0x9800},
    KeyRow{K::GreyDown, "Grey-Down", 0x50E0, 0x50E0, 0x91E0, 0xA000},
    KeyRow{K::GreyLeft, "Grey-Left", 0x4BE0, 0x4BE0, 0x73E0, 0x9B00},
    KeyRow{K::GreyRight, "Grey-Right", 0x4DE0, 0x4DE0, 0x74E0, 0x9D00},
    KeyRow{K::GreyIns, "Grey-Ins", 0x52E0, 0x52E0, 0x92E0, 0xA200},
    KeyRow{K::GreyDel, "Grey-Del", 0x53E0, 0x53E0, 0x93E0, 0xA300},
    // Keypad with NumLock on: Shift gives the cursor form back.
    KeyRow{K::Kp0, "Kp-0", 0x5230, 0x5200, 0x9200, 0},
    KeyRow{K::Kp1, "Kp-1", 0x4F31, 0x4F00, 0x7500, 0},
    KeyRow{K::Kp2, "Kp-2", 0x5032, 0x5000, 0x9100, 0},
    KeyRow{K::Kp3, "Kp-3", 0x5133, 0x5100, 0x7600, 0},
    KeyRow{K::Kp4, "Kp-4", 0x4B34, 0x4B00, 0x7300, 0},
    KeyRow{K::Kp5, "Kp-5", 0x4C35, 0x4C00, 0x8F00, 0},
    KeyRow{K::Kp6, "Kp-6", 0x4D36, 0x4D00, 0x7400, 0},
    KeyRow{K::Kp7, "Kp-7", 0x4737, 0x4700, 0x7700, 0},
    KeyRow{K::Kp8, "Kp-8", 0x4838, 0x4800, 0x8D00, 0},
    KeyRow{K::Kp9, "Kp-9", 0x4939, 0x4900, 0x8400, 0},
    KeyRow{K::KpPeriod, "Kp-.", 0x532E, 0x5300, 0x9300, 0},
    KeyRow{K::KpPlus, "Kp-+", 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    KeyRow{K::KpMinus, "Kp--", 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    KeyRow{K::KpStar, "Kp-*", 0x372A, 0x372A, 0x9600, 0x3700},
    KeyRow{K::KpSlash, "Kp-/", 0xE02F, 0xE02F, 0x9500, 0xA400},
};

constexpr bool rows_in_key_order() {
  for (size_t i = 0; i < kKeys.size(); ++i)
    if (static_cast<size_t>(kKeys[i].key) != i) return false;
  return true;
}
static_assert(rows_in_key_order(), "key rows must follow KeyName order");
static_assert(kKeys.size() == static_cast<size_t>(KeyName::KpSlash) + 1);

constexpr const KeyRow& row_of(KeyName key) { return kKeys[static_cast<size_t>(key)]; }

}  // namespace htx::pc::key_table
