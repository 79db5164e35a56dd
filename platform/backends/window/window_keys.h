// What a key pressed in the window gives the machine. Keys are named by
// their place on the keyboard (SDL scancodes, a US layout's positions), so
// function, cursor and keypad keys and every Ctrl and Alt combination give
// the BIOS word of that key. A plain character key waits instead for the
// text the user's layout makes of it, which becomes the word of the US key
// that types that character (or its code page 437 byte with scan code 0).
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/pc/key_words.h"

namespace htx::window {

// The named key at a scancode, or nothing (modifier keys, keys the PC had
// not). `num_lock` picks the keypad's digit forms.
std::optional<pc::KeyName> key_at(SDL_Scancode scancode, bool num_lock);

struct KeyPress {
  enum class Route {
    ignore,  // nothing for the machine (a lone modifier, a combination without a word)
    word,    // `word` goes into the key queue
    text,    // the text input that follows says which character it was
  };
  Route route = Route::ignore;
  uint16_t word = 0;
};

// `mods` is SDL's modifier state at the press.
KeyPress key_press(SDL_Scancode scancode, uint16_t mods);

// The BIOS shift-state byte's modifier and lock bits for SDL's modifier
// state (the Insert bit is the machine's own and is left out).
uint8_t shift_bits(uint16_t mods);

// The key words of typed text (UTF-8), one per character.
std::vector<uint16_t> text_words(std::string_view utf8);

}  // namespace htx::window
