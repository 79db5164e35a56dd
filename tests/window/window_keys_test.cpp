// Keys pressed in the window become the BIOS words the program compares
// with: by their place on the keyboard, with the modifiers held; plain
// character keys wait for the text the layout makes of them.
#include "platform/backends/window/window_keys.h"

#include <gtest/gtest.h>

#include "platform/pc/machine.h"

namespace htx::window {
namespace {

using Route = KeyPress::Route;

struct PressCase {
  const char* name;
  SDL_Scancode scancode;
  uint16_t mods;
  Route route;
  uint16_t word;
};

const PressCase kPresses[] = {
    {"PlainLetterWaitsForText", SDL_SCANCODE_A, KMOD_NONE, Route::text, 0},
    {"ShiftedDigitWaitsForText", SDL_SCANCODE_1, KMOD_LSHIFT, Route::text, 0},
    {"SpaceWaitsForText", SDL_SCANCODE_SPACE, KMOD_NONE, Route::text, 0},
    {"AltGrLetterWaitsForText", SDL_SCANCODE_Q, KMOD_RALT, Route::text, 0},
    {"CtrlLetter", SDL_SCANCODE_A, KMOD_LCTRL, Route::word, 0x1E01},
    {"AltX", SDL_SCANCODE_X, KMOD_LALT, Route::word, 0x2D00},
    {"AltDigit", SDL_SCANCODE_1, KMOD_LALT, Route::word, 0x7800},
    {"Esc", SDL_SCANCODE_ESCAPE, KMOD_NONE, Route::word, 0x011B},
    {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, Route::word, 0x1C0D},
    {"CtrlEnter", SDL_SCANCODE_RETURN, KMOD_RCTRL, Route::word, 0x1C0A},
    {"AltEnter", SDL_SCANCODE_RETURN, KMOD_LALT, Route::word, 0x1C00},
    {"KeypadEnter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, Route::word, 0xE00D},
    {"Tab", SDL_SCANCODE_TAB, KMOD_NONE, Route::word, 0x0F09},
    {"ShiftTab", SDL_SCANCODE_TAB, KMOD_RSHIFT, Route::word, 0x0F00},
    {"Backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, Route::word, 0x0E08},
    {"F1", SDL_SCANCODE_F1, KMOD_NONE, Route::word, 0x3B00},
    {"ShiftF1", SDL_SCANCODE_F1, KMOD_LSHIFT, Route::word, 0x5400},
    {"AltF1", SDL_SCANCODE_F1, KMOD_LALT, Route::word, 0x6800},
    {"F12", SDL_SCANCODE_F12, KMOD_NONE, Route::word, 0x8600},
    {"GreyUp", SDL_SCANCODE_UP, KMOD_NONE, Route::word, 0x48E0},
    {"GreyPgDn", SDL_SCANCODE_PAGEDOWN, KMOD_NONE, Route::word, 0x51E0},
    {"CtrlGreyPgUp", SDL_SCANCODE_PAGEUP, KMOD_LCTRL, Route::word, 0x84E0},
    {"GreyDel", SDL_SCANCODE_DELETE, KMOD_NONE, Route::word, 0x53E0},
    {"KeypadUpNumLockOff", SDL_SCANCODE_KP_8, KMOD_NONE, Route::word, 0x4800},
    {"KeypadEightNumLockOn", SDL_SCANCODE_KP_8, KMOD_NUM, Route::word, 0x4838},
    {"KeypadDelNumLockOff", SDL_SCANCODE_KP_PERIOD, KMOD_NONE, Route::word, 0x5300},
    {"KeypadPointNumLockOn", SDL_SCANCODE_KP_PERIOD, KMOD_NUM, Route::word, 0x532E},
    {"GreyPlus", SDL_SCANCODE_KP_PLUS, KMOD_NONE, Route::word, 0x4E2B},
    {"GreyMinus", SDL_SCANCODE_KP_MINUS, KMOD_NONE, Route::word, 0x4A2D},
    {"LoneShiftIsNoKey", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, Route::ignore, 0},
    {"KeyThePcHadNot", SDL_SCANCODE_APPLICATION, KMOD_NONE, Route::ignore, 0},
    {"CombinationWithoutWord", SDL_SCANCODE_1, KMOD_LCTRL, Route::ignore, 0},
};

TEST(WindowKeys, PressesGiveTheBiosWords) {
  for (const auto& c : kPresses) {
    SCOPED_TRACE(c.name);
    const KeyPress press = key_press(c.scancode, c.mods);
    EXPECT_EQ(int(press.route), int(c.route));
    EXPECT_EQ(press.word, c.word) << std::hex << press.word;
  }
}

TEST(WindowKeys, ModifierStateBecomesTheShiftBits) {
  const struct {
    uint16_t mods;
    uint8_t bits;
  } cases[] = {
      {KMOD_NONE, 0x00},
      {KMOD_LSHIFT, pc::kShiftLeft},
      {KMOD_RSHIFT, pc::kShiftRight},
      {KMOD_LSHIFT | KMOD_RSHIFT, pc::kShiftLeft | pc::kShiftRight},
      {KMOD_RCTRL, pc::kCtrl},
      {KMOD_LALT, pc::kAlt},
      {KMOD_NUM, 0x20},
      {KMOD_CAPS | KMOD_LCTRL, 0x40 | pc::kCtrl},
  };
  for (const auto& c : cases) EXPECT_EQ(shift_bits(c.mods), c.bits) << std::hex << c.mods;
}

TEST(WindowKeys, TypedTextGivesTheWordsOfTheUsKeysOrItsCodePageByte) {
  // 'a' and 'A' on the A key, '!' on Shift-1, 'é' (82h) and '£' (9Ch) with
  // scan code 0; a character code page 437 lacks types nothing.
  EXPECT_EQ(text_words("aA!\xC3\xA9\xC2\xA3\xE2\x82\xAC"),
            (std::vector<uint16_t>{0x1E61, 0x1E41, 0x0221, 0x0082, 0x009C}));
}

}  // namespace
}  // namespace htx::window
