// The one-line text editor of entry fields, and the numeric entry field.
#pragma once

#include <cstdint>
#include <span>

namespace htx {

struct Context;

// Edits `text` (a buffer of max_len + 1 bytes, zero after the text) in
// `width` cells from (row, col), in overwrite mode. Returns 0 for Esc, 1 for
// Enter, 100 + i for the i-th key of exit_keys (ended by 0; may be empty).
// The field is left drawn in done_colour. kRunEnded when the input ended.
int field_edit(Context& ctx, int row, int col, int max_len, int width,
               std::span<const uint16_t> exit_keys, uint16_t edit_colour, uint16_t done_colour,
               char* text);

constexpr uint16_t kNumberBlankWhenZero = 0x0001;

struct NumberField {
  uint16_t flags = 0;
  int16_t help_screen = 0;
  int16_t row = 0, col = 0, width = 1;
  int32_t min = 0, max = 0;
  int16_t* short_value = nullptr;  // null: the value is long_value
  int32_t* long_value = nullptr;
  uint16_t edit_colour = 0, done_colour = 0;
  // (key, result) pairs ended by key 0; may be empty.
  std::span<const uint16_t> exit_keys;
};

// Edits the number: 1 when accepted (stored in the variable), 0 when
// cancelled, or the result of an exit key (the variable unchanged);
// kRunEnded, with the variable unchanged, when the input ended.
int number_edit(Context& ctx, NumberField& field);

}  // namespace htx
