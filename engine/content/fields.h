// Data entry on cards: the field descriptions of the document's field
// blocks, the values they hold while the document is open, the text an
// input or output field shows, and editing a value in place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace htx {

struct Context;

constexpr uint8_t kTextField = 1;
constexpr uint8_t kNumberField = 2;

// Display flags of a field's display options.
constexpr uint8_t kInputRight = 0x01;
constexpr uint8_t kInputCentred = 0x02;
constexpr uint8_t kOutputRight = 0x04;
constexpr uint8_t kOutputCentred = 0x08;
constexpr uint8_t kOutputFitted = 0x10;

struct FieldDescription {
  uint16_t number = 0;
  uint16_t value_offset = 0;
  uint8_t flags = 0;  // bit 0: the option list holds display options
  uint8_t type = 0;
  uint8_t max_length = 0;
  uint8_t record = 0;
  std::span<const uint8_t> options;  // items of [length][kind][data]
  // Where the value lives when a program keeps its fields apart from the
  // document (the simulator's field cache): max_length + 1 bytes, zero
  // after the value. Null: the document's value record.
  char* value_store = nullptr;
};

struct FieldDisplay {
  uint8_t flags = kOutputFitted;
  uint8_t fill_empty = ' ';   // an empty input field
  uint8_t fill_filled = ' ';  // an input field with a value
  uint8_t fill_output = ' ';
};

// Finds the description of field `number`, loading its block and making
// sure its value record exists. False when no block holds it or a block or
// record cannot be had (last_error 1 when memory runs out, 8 for a damaged
// block).
bool find_field(Context& ctx, int number, FieldDescription& out);
// The same for a field shown `width` cells wide: a program that keeps its
// own field definitions (ProgramServices::find_field) is asked for it.
bool find_field(Context& ctx, int number, int width, FieldDescription& out);

// The field's current value (empty when it has none yet).
std::string_view field_value(Context& ctx, const FieldDescription& field);
// Stores a new value: at most the field's maximum length, and never past
// its record.
void set_field_value(Context& ctx, const FieldDescription& field, std::string_view value);

FieldDisplay field_display_options(const FieldDescription& field);
// The number range of a number field's options; false when it has none.
bool field_number_range(const FieldDescription& field, int32_t& lowest, int32_t& highest);

// The characters an input (or output) field of `width` cells shows for
// field `number`.
std::string field_display_text(Context& ctx, uint16_t number, uint8_t width, bool input);
// The same from a value and display options already at hand.
std::string compose_field_text(std::string_view value, const FieldDisplay& display, uint8_t width, bool input);

// Lets the user edit the field's value in place at (row, col). True when a
// new value was accepted.
bool edit_field(Context& ctx, const FieldDescription& field, int row, int col, bool dialog_colours);

}  // namespace htx
