#include "platform/backends/window/window_keys.h"

#include <array>
#include <utility>

#include "platform/pc/cp437.h"
#include "platform/pc/machine.h"

namespace htx::window {
namespace {

using K = pc::KeyName;

struct Place {
  SDL_Scancode scancode;
  K key;
};

// Keys whose name does not depend on NumLock.
constexpr Place kPlaces[] = {
    {SDL_SCANCODE_ESCAPE, K::Esc}, {SDL_SCANCODE_RETURN, K::Enter},
    {SDL_SCANCODE_KP_ENTER, K::KpEnter}, {SDL_SCANCODE_TAB, K::Tab},
    {SDL_SCANCODE_BACKSPACE, K::Backspace}, {SDL_SCANCODE_SPACE, K::Space},
    {SDL_SCANCODE_F1, K::F1}, {SDL_SCANCODE_F2, K::F2}, {SDL_SCANCODE_F3, K::F3},
    {SDL_SCANCODE_F4, K::F4}, {SDL_SCANCODE_F5, K::F5}, {SDL_SCANCODE_F6, K::F6},
    {SDL_SCANCODE_F7, K::F7}, {SDL_SCANCODE_F8, K::F8}, {SDL_SCANCODE_F9, K::F9},
    {SDL_SCANCODE_F10, K::F10}, {SDL_SCANCODE_F11, K::F11}, {SDL_SCANCODE_F12, K::F12},
    {SDL_SCANCODE_HOME, K::GreyHome}, {SDL_SCANCODE_END, K::GreyEnd},
    {SDL_SCANCODE_PAGEUP, K::GreyPgUp}, {SDL_SCANCODE_PAGEDOWN, K::GreyPgDn},
    {SDL_SCANCODE_UP, K::GreyUp}, {SDL_SCANCODE_DOWN, K::GreyDown},
    {SDL_SCANCODE_LEFT, K::GreyLeft}, {SDL_SCANCODE_RIGHT, K::GreyRight},
    {SDL_SCANCODE_INSERT, K::GreyIns}, {SDL_SCANCODE_DELETE, K::GreyDel},
    {SDL_SCANCODE_KP_PLUS, K::KpPlus}, {SDL_SCANCODE_KP_MINUS, K::KpMinus},
    {SDL_SCANCODE_KP_MULTIPLY, K::KpStar}, {SDL_SCANCODE_KP_DIVIDE, K::KpSlash},
    {SDL_SCANCODE_MINUS, K::Minus}, {SDL_SCANCODE_EQUALS, K::Equals},
    {SDL_SCANCODE_LEFTBRACKET, K::LeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, K::RightBracket},
    {SDL_SCANCODE_SEMICOLON, K::Semicolon}, {SDL_SCANCODE_APOSTROPHE, K::Quote},
    {SDL_SCANCODE_GRAVE, K::Backquote}, {SDL_SCANCODE_BACKSLASH, K::Backslash},
    {SDL_SCANCODE_NONUSBACKSLASH, K::Backslash}, {SDL_SCANCODE_COMMA, K::Comma},
    {SDL_SCANCODE_PERIOD, K::Period}, {SDL_SCANCODE_SLASH, K::Slash},
};

// The keypad's ten digits and its point: NumLock off, then on.
struct KeypadPlace {
  SDL_Scancode scancode;
  K cursor;
  K digit;
};
constexpr KeypadPlace kKeypad[] = {
    {SDL_SCANCODE_KP_0, K::Ins, K::Kp0},   {SDL_SCANCODE_KP_1, K::End, K::Kp1},
    {SDL_SCANCODE_KP_2, K::Down, K::Kp2},  {SDL_SCANCODE_KP_3, K::PgDn, K::Kp3},
    {SDL_SCANCODE_KP_4, K::Left, K::Kp4},  {SDL_SCANCODE_KP_6, K::Right, K::Kp6},
    {SDL_SCANCODE_KP_7, K::Home, K::Kp7},  {SDL_SCANCODE_KP_8, K::Up, K::Kp8},
    {SDL_SCANCODE_KP_9, K::PgUp, K::Kp9},  {SDL_SCANCODE_KP_PERIOD, K::Del, K::KpPeriod},
};

bool is_character_key(K key) {
  return (key >= K::A && key <= K::Slash) || key == K::Space;
}

}  // namespace

std::optional<pc::KeyName> key_at(SDL_Scancode scancode, bool num_lock) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return K(int(K::A) + (scancode - SDL_SCANCODE_A));
  // SDL counts the digit row from 1 to 9, then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return K(int(K::Digit1) + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return K::Digit0;
  for (const KeypadPlace& p : kKeypad)
    if (p.scancode == scancode) return num_lock ? p.digit : p.cursor;
  for (const Place& p : kPlaces)
    if (p.scancode == scancode) return p.key;
  return std::nullopt;
}

KeyPress key_press(SDL_Scancode scancode, uint16_t mods) {
  const std::optional<K> key = key_at(scancode, (mods & KMOD_NUM) != 0);
  if (!key) return {};
  const bool ctrl = (mods & KMOD_CTRL) != 0;
  // The right Alt of many layouts is AltGr: it types characters.
  const bool alt = (mods & KMOD_LALT) != 0;
  if (is_character_key(*key) && !ctrl && !alt) return {KeyPress::Route::text, 0};
  uint8_t modifiers = 0;
  if (mods & KMOD_SHIFT) modifiers |= pc::kModShift;
  if (ctrl) modifiers |= pc::kModCtrl;
  if (alt || (mods & KMOD_RALT)) modifiers |= pc::kModAlt;
  const std::optional<uint16_t> word = pc::key_word(*key, modifiers);
  if (!word) return {};
  return {KeyPress::Route::word, *word};
}

uint8_t shift_bits(uint16_t mods) {
  uint8_t bits = 0;
  if (mods & KMOD_RSHIFT) bits |= pc::kShiftRight;
  if (mods & KMOD_LSHIFT) bits |= pc::kShiftLeft;
  if (mods & KMOD_CTRL) bits |= pc::kCtrl;
  if (mods & KMOD_ALT) bits |= pc::kAlt;
  if (mods & KMOD_NUM) bits |= 0x20;
  if (mods & KMOD_CAPS) bits |= 0x40;
  return bits;
}

std::vector<uint16_t> text_words(std::string_view utf8) {
  std::vector<uint16_t> words;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<char32_t> u = pc::decode_utf8(utf8, pos);
    if (!u) continue;
    const std::optional<uint8_t> byte = pc::unicode_to_cp437(*u);
    // A character the PC's code page has not cannot be typed there.
    if (!byte || *byte == 0) continue;
    words.push_back(pc::typed_char_word(*byte));
  }
  return words;
}

}  // namespace htx::window
