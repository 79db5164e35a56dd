#include "engine/content/fields.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/codec/codec.h"
#include "engine/context.h"
#include "engine/document/document_errors.h"
#include "engine/document/document_io.h"
#include "engine/document/document_state.h"
#include "engine/document/volume_files.h"
#include "engine/ui/colours.h"
#include "engine/ui/field_edit.h"

namespace htx {

namespace {

constexpr int kCodecKind = 16;
constexpr size_t kDescriptionBytes = 13;
constexpr uint8_t kDisplayOptions = 1;
constexpr uint8_t kNumberRange = 2;

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
int32_t le32(const uint8_t* p) { return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24); }

bool fail(Context& ctx, int16_t code) {
  ctx.last_error = code;
  return false;
}

// Undoes a block's stored form into `dest` (exactly `size` bytes wanted).
bool decode_block(Context& ctx, const uint8_t* stored, size_t stored_size, uint8_t* dest, size_t size) {
  if (stored_size == 0) return false;
  size_t got = 0;
  if (stored[0] == kCodecKind) {
    const int16_t n = expand_block(dest, uint16_t(size), stored + 1, uint16_t(stored_size - 1),
                                   ctx.buffers.codec_work.data(), uint16_t(ctx.buffers.codec_work.size()));
    if (uint16_t(n) > kExpandUnreadableAbove) return false;
    got = size_t(n);
  } else {
    got = stored_size - 1;
    if (got != size) return false;
    if (stored[0] == 0) {
      std::memcpy(dest, stored + 1, size);
    } else {
      // A chain that runs from the encoding byte: each byte was XOR-ed with
      // the stored byte before it.
      for (size_t i = 1; i < stored_size; ++i) dest[i - 1] = stored[i] ^ stored[i - 1];
    }
  }
  return got == size;
}

// Reads and decodes the block of entry `index`.
bool load_field_block(Context& ctx, DocumentState& doc, FieldBlockEntry& entry) {
  std::vector<uint8_t>& work = ctx.buffers.work_buffer;
  if (entry.stored_size > work.size() || entry.decoded_size == 0) return fail(ctx, kErrCorrupted);
  if (!doc.memory.take(entry.decoded_size)) return fail(ctx, kErrNotEnoughMemory);
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[entry.decoded_size]);
  if (!block) {
    doc.memory.give_back(entry.decoded_size);
    return fail(ctx, kErrNotEnoughMemory);
  }
  VolumeFile file;
  bool ok = open_volume_file(ctx, doc, entry.volume, file);
  if (ok) {
    const uint32_t offset = entry.volume == 0 ? doc.base_offset + entry.offset : entry.offset;
    ok = read_exact(ctx, doc, file.handle, file.length, offset, work.data(), entry.stored_size);
    close_volume_file(ctx, file);
  }
  if (ok && !decode_block(ctx, work.data(), entry.stored_size, block.get(), entry.decoded_size)) {
    ctx.last_error = kErrCorrupted;
    ok = false;
  }
  if (!ok) {
    doc.memory.give_back(entry.decoded_size);
    return false;
  }
  entry.buffer = std::move(block);
  return true;
}

// Walks the block's descriptions for `number`; a length that would leave
// the block or stand still ends the walk.
bool find_in_block(const FieldBlockEntry& entry, int number, FieldDescription& out) {
  const uint8_t* p = entry.buffer.get();
  const size_t size = entry.decoded_size;
  size_t at = 0;
  while (at + kDescriptionBytes <= size) {
    const uint8_t* d = p + at;
    const size_t length = le16(d + 2);
    if (length < kDescriptionBytes || length > size - at) return false;
    if (le16(d) == uint16_t(number)) {
      out.number = le16(d);
      out.value_offset = le16(d + 4);
      out.flags = d[6];
      const size_t options = std::min<size_t>(le16(d + 8), length - kDescriptionBytes);
      out.type = d[10];
      out.max_length = d[11];
      out.record = d[12];
      out.options = {d + kDescriptionBytes, options};
      return true;
    }
    at += length;
  }
  return false;
}

// The record's storage, allocated zero-filled on first use.
uint8_t* field_record(Context& ctx, DocumentState& doc, int record) {
  if (record >= doc.field_record_count || doc.field_record_size == 0) return nullptr;
  if (doc.field_data.size() == 0 && !doc.field_data.allocate(doc.memory, doc.field_record_count)) {
    ctx.last_error = kErrNotEnoughMemory;
    return nullptr;
  }
  std::unique_ptr<uint8_t[]>& slot = doc.field_data[size_t(record)];
  if (!slot) {
    if (!doc.memory.take(doc.field_record_size)) return ctx.last_error = kErrNotEnoughMemory, nullptr;
    slot.reset(new (std::nothrow) uint8_t[doc.field_record_size]());
    if (!slot) {
      doc.memory.give_back(doc.field_record_size);
      ctx.last_error = kErrNotEnoughMemory;
      return nullptr;
    }
  }
  return slot.get();
}

// An option of `kind` with at least `bytes` data bytes.
const uint8_t* find_option(const FieldDescription& field, uint8_t kind, size_t bytes) {
  const std::span<const uint8_t> list = field.options;
  size_t at = 0;
  while (at + 2 <= list.size()) {
    const size_t length = list[at];
    if (at + 2 + length > list.size()) return nullptr;
    if (list[at + 1] == kind && length >= bytes) return list.data() + at + 2;
    at += 2 + length;
  }
  return nullptr;
}

}  // namespace

bool find_field(Context& ctx, int number, FieldDescription& out) {
  if (!ctx.document) return false;
  DocumentState& doc = *ctx.document;
  for (int i = 0; i < doc.field_block_count; ++i) {
    FieldBlockEntry& entry = doc.field_table[size_t(i)];
    if (entry.last_field < int16_t(number)) continue;
    if (!entry.buffer && !load_field_block(ctx, doc, entry)) return false;
    if (!find_in_block(entry, number, out)) return false;
    // A value that would start past its record has nowhere to live: the
    // field is shown with its fill characters and takes no value.
    if (out.value_offset >= doc.field_record_size) return false;
    return field_record(ctx, doc, out.record) != nullptr;
  }
  return false;
}

bool find_field(Context& ctx, int number, int width, FieldDescription& out) {
  if (ctx.services.find_field) return ctx.services.find_field(ctx, number, width, out);
  return find_field(ctx, number, out);
}

std::string_view field_value(Context& ctx, const FieldDescription& field) {
  if (field.value_store) return {field.value_store, strnlen(field.value_store, size_t(field.max_length) + 1)};
  DocumentState& doc = *ctx.document;
  uint8_t* record = field_record(ctx, doc, field.record);
  if (!record || field.value_offset >= doc.field_record_size) return {};
  const char* value = reinterpret_cast<const char*>(record + field.value_offset);
  return {value, strnlen(value, doc.field_record_size - field.value_offset)};
}

void set_field_value(Context& ctx, const FieldDescription& field, std::string_view value) {
  if (field.value_store) {
    const size_t n = std::min(value.size(), size_t(field.max_length));
    std::memcpy(field.value_store, value.data(), n);
    field.value_store[n] = 0;
    return;
  }
  DocumentState& doc = *ctx.document;
  uint8_t* record = field_record(ctx, doc, field.record);
  if (!record || field.value_offset >= doc.field_record_size) return;
  // The terminating zero must stay inside the record too.
  const size_t room = doc.field_record_size - field.value_offset - 1;
  const size_t n = std::min({value.size(), size_t(field.max_length), room});
  std::memcpy(record + field.value_offset, value.data(), n);
  record[field.value_offset + n] = 0;
}

FieldDisplay field_display_options(const FieldDescription& field) {
  FieldDisplay display;
  if (!(field.flags & 1)) return display;
  if (const uint8_t* o = find_option(field, kDisplayOptions, 4)) display = {o[0], o[1], o[2], o[3]};
  return display;
}

bool field_number_range(const FieldDescription& field, int32_t& lowest, int32_t& highest) {
  const uint8_t* o = find_option(field, kNumberRange, 8);
  if (!o) return false;
  lowest = le32(o);
  highest = le32(o + 4);
  return true;
}

std::string compose_field_text(std::string_view value, const FieldDisplay& display, uint8_t width, bool input) {
  const int n = width;
  if (!input && !(display.flags & kOutputFitted)) return std::string(value);
  const uint8_t fill = !input ? display.fill_output : value.empty() ? display.fill_empty : display.fill_filled;
  std::string text(static_cast<size_t>(n), static_cast<char>(fill));
  if (value.empty()) return text;
  const int length = int(value.size());
  const bool right = display.flags & (input ? kInputRight : kOutputRight);
  const bool centred = display.flags & (input ? kInputCentred : kOutputCentred);
  int start = 0;
  if (right) start = n - length;
  else if (centred && length < n - 1) start = (n - length) / 2;
  // A value longer than the field is shown whole, from its start.
  start = std::max(start, 0);
  text.resize(std::max(size_t(n), size_t(start) + value.size()), char(fill));
  text.replace(size_t(start), value.size(), value);
  return text;
}

std::string field_display_text(Context& ctx, uint16_t number, uint8_t width, bool input) {
  FieldDescription field;
  FieldDisplay display;
  std::string_view value;
  if (find_field(ctx, number, width, field)) {
    display = field_display_options(field);
    value = field_value(ctx, field);
  }
  return compose_field_text(value, display, width, input);
}

bool edit_field(Context& ctx, const FieldDescription& field, int row, int col, bool dialog_colours) {
  const uint16_t edit = colour(ctx, dialog_colours ? kEntryField : kInputLinkEditing);
  const uint16_t done = colour(ctx, dialog_colours ? kMenuText : kInputLinkInactive);
  if (field.type == kTextField) {
    const int max = std::max<int>(field.max_length, 1);
    std::string buffer(size_t(max) + 1, '\0');
    const std::string_view value = field_value(ctx, field);
    std::memcpy(buffer.data(), value.data(), std::min(value.size(), size_t(field.max_length)));
    if (field_edit(ctx, row, col, max, max, {}, edit, done, buffer.data()) != 1) return false;
    set_field_value(ctx, field, buffer.c_str());
    return true;
  }
  if (field.type == kNumberField) {
    int32_t number = int32_t(std::strtol(std::string(field_value(ctx, field)).c_str(), nullptr, 10));
    NumberField entry;
    entry.row = int16_t(row);
    entry.col = int16_t(col);
    entry.width = int16_t(std::max<int>(field.max_length, 1));
    entry.min = INT32_MIN;
    entry.max = INT32_MAX;
    field_number_range(field, entry.min, entry.max);
    entry.long_value = &number;
    entry.edit_colour = edit;
    entry.done_colour = done;
    if (number_edit(ctx, entry) != 1) return false;
    set_field_value(ctx, field, std::to_string(number));
    return true;
  }
  return false;
}

}  // namespace htx
