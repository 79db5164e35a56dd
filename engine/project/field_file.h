// The project's field file: the definitions of its fields (type, width,
// options), found by field number through the file's index. The reader
// takes the same definitions from the document's field table instead.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/project/project.h"

namespace htx {

struct Context;

constexpr size_t kFieldFileHeaderBytes = 48;
constexpr size_t kFieldIndexUnitBytes = 384;
constexpr size_t kFieldIndexEntryBytes = 8;
constexpr size_t kFieldRecordOptionsAt = 48;  // the option list starts here
constexpr uint8_t kFieldFileMagic = 0xEC;
constexpr uint8_t kFieldFileKind = 0xED;
constexpr uint8_t kFieldFileLowestVersion = 0x21;

// True when field `number` exists with that width: its record is then at
// the start of work_buffer (project.fields.record_bytes long). The first
// use opens the field file and reads its index; a failed first use makes
// every later call fail at once. Left pending for the caller: 4 (no field
// file), 15 (not a field file, or a record that does not hold its option
// list), 1 (no memory for the index), 8 (no such field), 7 (another width),
// 5 (a read that fails). A negative number closes the file.
bool find_field_record(Context& ctx, Project& project, int number, int width);

// The record in work_buffer, read by what it holds (little-endian fields).
struct FieldRecordView {
  uint16_t number = 0;
  uint8_t flags = 0;  // bit 0: the option list holds display options
  uint16_t options_length = 0;
  uint8_t type = 0;        // 1 text, 2 number
  uint8_t max_length = 0;  // also the field's width
  const uint8_t* options = nullptr;  // options_length bytes
};
FieldRecordView view_field_record(const Context& ctx, const Project& project);

void close_field_file(Context& ctx, Project& project);

}  // namespace htx
