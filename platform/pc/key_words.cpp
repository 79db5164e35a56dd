#include "platform/pc/key_words.h"

#include <array>
#include <cctype>

namespace htx::pc {
namespace {

using key_table::KeyRow;
using key_table::kKeys;
using key_table::row_of;


// Printable ASCII -> the main-keyboard key that types it, built from the rows.
struct CharTable {
  std::array<int16_t, 128> key{};  // KeyName index, -1 = none
  std::array<bool, 128> shifted{};
};

constexpr CharTable build_char_table() {
  CharTable t{};
  for (auto& k : t.key) k = -1;
  for (const KeyRow& row : kKeys) {
    if (row.key > KeyName::Slash && row.key != KeyName::Space) continue;
    const uint8_t plain = row.plain & 0xFF;
    const uint8_t shift = row.shift & 0xFF;
    if (plain < 128 && t.key[plain] < 0) t.key[plain] = static_cast<int16_t>(row.key);
    if (shift < 128 && t.key[shift] < 0) {
      t.key[shift] = static_cast<int16_t>(row.key);
      t.shifted[shift] = shift != plain;
    }
  }
  return t;
}
constexpr CharTable kChars = build_char_table();

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

struct Prefix {
  std::string_view text;
  uint8_t bit;
};
constexpr std::array kPrefixes = {Prefix{"Shift-", kModShift}, Prefix{"Ctrl-", kModCtrl},
                                  Prefix{"Alt-", kModAlt}};

}  // namespace

std::optional<CharKey> key_for_char(uint8_t ch) {
  if (ch >= 128 || kChars.key[ch] < 0) return std::nullopt;
  return CharKey{static_cast<KeyName>(kChars.key[ch]), kChars.shifted[ch]};
}

uint16_t typed_char_word(uint8_t cp437) {
  if (auto k = key_for_char(cp437))
    return *key_word(k->key, k->shifted ? kModShift : 0);
  return cp437;
}

uint8_t typed_char_shift(uint8_t cp437) {
  auto k = key_for_char(cp437);
  return k && k->shifted ? kModShift : 0;
}

std::optional<KeyName> key_name_from_text(std::string_view text) {
  for (const KeyRow& row : kKeys)
    if (equal_ignoring_case(row.name, text)) return row.key;
  return std::nullopt;
}

std::string_view key_name_text(KeyName key) { return row_of(key).name; }

std::optional<KeyChord> parse_key_chord(std::string_view text) {
  uint8_t modifiers = 0;
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const Prefix& p : kPrefixes) {
      // "Ctrl--" is Ctrl with the minus key: a prefix needs a name after it.
      if (text.size() > p.text.size() && equal_ignoring_case(text.substr(0, p.text.size()), p.text)) {
        modifiers |= p.bit;
        text.remove_prefix(p.text.size());
        stripped = true;
      }
    }
  }
  auto key = key_name_from_text(text);
  if (!key) return std::nullopt;
  return KeyChord{*key, modifiers};
}

}  // namespace htx::pc
