#include "platform/pc/key_words.h"

#include <gtest/gtest.h>

#include <string>

namespace htx::pc {
namespace {

struct NamedKeyCase {
  const char* text;
  uint16_t word;
  uint8_t modifiers;
};

// What a US enhanced keyboard's BIOS queues for each spelled key.
const NamedKeyCase kNamedKeys[] = {
    {"Esc", 0x011B, 0}, {"Alt-Esc", 0x0100, kModAlt}, {"Enter", 0x1C0D, 0},
    {"Ctrl-Enter", 0x1C0A, kModCtrl}, {"Alt-Enter", 0x1C00, kModAlt},
    {"KpEnter", 0xE00D, 0}, {"Ctrl-KpEnter", 0xE00A, kModCtrl},
    {"Tab", 0x0F09, 0}, {"Shift-Tab", 0x0F00, kModShift}, {"Ctrl-Tab", 0x9400, kModCtrl},
    {"Backspace", 0x0E08, 0}, {"Ctrl-Backspace", 0x0E7F, kModCtrl},
    {"Space", 0x3920, 0}, {"Ctrl-Space", 0x3920, kModCtrl},
    {"F1", 0x3B00, 0}, {"F10", 0x4400, 0}, {"Shift-F1", 0x5400, kModShift},
    {"Shift-F10", 0x5D00, kModShift}, {"Ctrl-F1", 0x5E00, kModCtrl},
    {"Ctrl-F10", 0x6700, kModCtrl}, {"Alt-F1", 0x6800, kModAlt}, {"Alt-F10", 0x7100, kModAlt},
    {"F11", 0x8500, 0}, {"F12", 0x8600, 0}, {"Shift-F11", 0x8700, kModShift},
    {"Shift-F12", 0x8800, kModShift}, {"Ctrl-F11", 0x8900, kModCtrl},
    {"Ctrl-F12", 0x8A00, kModCtrl}, {"Alt-F11", 0x8B00, kModAlt}, {"Alt-F12", 0x8C00, kModAlt},
    {"Up", 0x4800, 0}, {"Down", 0x5000, 0}, {"Left", 0x4B00, 0}, {"Right", 0x4D00, 0},
    {"Home", 0x4700, 0}, {"End", 0x4F00, 0}, {"PgUp", 0x4900, 0}, {"PgDn", 0x5100, 0},
    {"Ins", 0x5200, 0}, {"Del", 0x5300, 0},
    {"Ctrl-Left", 0x7300, kModCtrl}, {"Ctrl-Right", 0x7400, kModCtrl},
    {"Ctrl-Home", 0x7700, kModCtrl}, {"Ctrl-End", 0x7500, kModCtrl},
    {"Ctrl-PgUp", 0x8400, kModCtrl}, {"Ctrl-PgDn", 0x7600, kModCtrl},
    {"Ctrl-Up", 0x8D00, kModCtrl}, {"Ctrl-Down", 0x9100, kModCtrl},
    {"Shift-Up", 0x4838, kModShift},
    {"Grey-Up", 0x48E0, 0}, {"Grey-Down", 0x50E0, 0}, {"Grey-Left", 0x4BE0, 0},
    {"Grey-Right", 0x4DE0, 0}, {"Grey-Home", 0x47E0, 0}, {"Grey-End", 0x4FE0, 0},
    {"Grey-PgUp", 0x49E0, 0}, {"Grey-PgDn", 0x51E0, 0}, {"Grey-Ins", 0x52E0, 0},
    {"Grey-Del", 0x53E0, 0}, {"Shift-Grey-Up", 0x48E0, kModShift},
    {"Ctrl-Grey-Left", 0x73E0, kModCtrl}, {"Ctrl-Grey-Up", 0x8DE0, kModCtrl},
    {"Alt-Grey-Left", 0x9B00, kModAlt}, {"Alt-Grey-Right", 0x9D00, kModAlt},
    {"Alt-Grey-Up", 0x9800, kModAlt}, {"Alt-Grey-Del", 0xA300, kModAlt},
    {"Kp-8", 0x4838, 0}, {"Kp-0", 0x5230, 0}, {"Kp-.", 0x532E, 0}, {"Shift-Kp-8", 0x4800, kModShift},
    {"Ctrl-Kp-4", 0x7300, kModCtrl}, {"Kp-5", 0x4C35, 0}, {"Kp-+", 0x4E2B, 0},
    {"Kp--", 0x4A2D, 0}, {"Kp-*", 0x372A, 0}, {"Kp-/", 0xE02F, 0},
    {"A", 0x1E61, 0}, {"Shift-A", 0x1E41, kModShift}, {"Ctrl-C", 0x2E03, kModCtrl},
    {"Alt-X", 0x2D00, kModAlt}, {"alt-x", 0x2D00, kModAlt}, {"Ctrl-Z", 0x2C1A, kModCtrl},
    {"Alt-Q", 0x1000, kModAlt}, {"Alt-M", 0x3200, kModAlt},
    {"1", 0x0231, 0}, {"Alt-1", 0x7800, kModAlt}, {"Alt-9", 0x8000, kModAlt},
    {"Alt-0", 0x8100, kModAlt}, {"Ctrl-2", 0x0300, kModCtrl}, {"Ctrl-6", 0x071E, kModCtrl},
    {"Alt--", 0x8200, kModAlt}, {"Alt-=", 0x8300, kModAlt}, {"Ctrl--", 0x0C1F, kModCtrl},
    {"Ctrl-[", 0x1A1B, kModCtrl}, {"Shift-/", 0x353F, kModShift}, {"\\", 0x2B5C, 0},
    {"Ctrl-Shift-Left", 0x7300, kModCtrl | kModShift},
    {"Ctrl-Alt-Del", 0xA300, kModCtrl | kModAlt}, {"Alt-Ctrl-X", 0x2D00, kModCtrl | kModAlt},
};

TEST(KeyWords, NamedKeysGiveTheirBiosWords) {
  for (const auto& c : kNamedKeys) {
    SCOPED_TRACE(c.text);
    auto chord = parse_key_chord(c.text);
    ASSERT_TRUE(chord.has_value());
    EXPECT_EQ(chord->modifiers, c.modifiers);
    auto word = key_word(chord->key, chord->modifiers);
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(*word, c.word) << std::hex << *word;
  }
}

TEST(KeyWords, CombinationsTheBiosIgnoresHaveNoWord) {
  for (const char* text : {"Ctrl-1", "Ctrl-=", "Ctrl-;", "Alt-Kp-8", "Ctrl-."}) {
    SCOPED_TRACE(text);
    auto chord = parse_key_chord(text);
    ASSERT_TRUE(chord.has_value());
    EXPECT_FALSE(key_word(chord->key, chord->modifiers).has_value());
  }
}

TEST(KeyWords, UnknownNamesAreRejected) {
  for (const char* text : {"", "Upp", "F13", "Ctrl-", "Hyper-X", "Grey-5", "Kp-", "Shift"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_key_chord(text).has_value());
  }
}

TEST(KeyWords, EveryNameReadsBackAsItsKey) {
  for (int i = 0; i <= static_cast<int>(KeyName::KpSlash); ++i) {
    const auto key = static_cast<KeyName>(i);
    EXPECT_EQ(key_name_from_text(key_name_text(key)), key) << key_name_text(key);
  }
}

struct TypedCase {
  char ch;
  uint16_t word;
  uint8_t shift;
};

const TypedCase kTyped[] = {
    {'a', 0x1E61, 0}, {'A', 0x1E41, kModShift}, {'z', 0x2C7A, 0}, {'0', 0x0B30, 0},
    {')', 0x0B29, kModShift}, {'!', 0x0221, kModShift}, {'@', 0x0340, kModShift},
    {' ', 0x3920, 0}, {'-', 0x0C2D, 0}, {'_', 0x0C5F, kModShift}, {'"', 0x2822, kModShift},
    {'\'', 0x2827, 0}, {'~', 0x297E, kModShift}, {'|', 0x2B7C, kModShift},
    {'?', 0x353F, kModShift}, {'.', 0x342E, 0}, {'{', 0x1A7B, kModShift},
    {'\x82', 0x0082, 0}, {'\xC4', 0x00C4, 0}, {'\x01', 0x0001, 0},
};

TEST(KeyWords, TypedCharactersUseTheUsKeyThatTypesThem) {
  for (const auto& c : kTyped) {
    SCOPED_TRACE(std::string(1, c.ch));
    EXPECT_EQ(typed_char_word(static_cast<uint8_t>(c.ch)), c.word);
    EXPECT_EQ(typed_char_shift(static_cast<uint8_t>(c.ch)), c.shift);
  }
}

TEST(KeyWords, EveryPrintableCharacterHasAKey) {
  for (int ch = 0x20; ch < 0x7F; ++ch) {
    const uint16_t word = typed_char_word(static_cast<uint8_t>(ch));
    EXPECT_EQ(word & 0xFF, ch);
    EXPECT_NE(word >> 8, 0) << static_cast<char>(ch);
  }
}

}  // namespace
}  // namespace htx::pc
