// A field block as a document brings it: any bytes as a decoded block of
// field descriptions, each field looked up, shown as an input and as an
// output field and given a value.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/content/fields.h"
#include "engine/context.h"
#include "engine/document/document_state.h"
#include "fuzz/support/fuzz_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace htx;
  if (size < 4 || size > 8192) return 0;
  static fuzz::FuzzContext run;
  Context* const ctx = &run.ctx;
  // The first bytes shape the value storage: record count and size.
  destroy_document_state(*ctx);
  if (!create_document_state(*ctx, kReaderMode)) return 0;
  DocumentState& doc = *ctx->document;
  doc.field_record_count = uint16_t(data[0] % 4);
  doc.field_record_size = uint16_t(data[1]);
  data += 2;
  size -= 2;
  if (!doc.field_table.allocate(doc.memory, 1)) return 0;
  FieldBlockEntry& entry = doc.field_table[0];
  entry.buffer.reset(new uint8_t[size]);
  std::memcpy(entry.buffer.get(), data, size);
  entry.decoded_size = uint16_t(size);
  entry.last_field = 0x7FFF;
  doc.field_block_count = 1;
  for (size_t at = 0; at + 2 <= size && at < 64; at += 2) {
    const int number = data[at] | data[at + 1] << 8;
    FieldDescription field;
    if (find_field(*ctx, number, field)) {
      set_field_value(*ctx, field, "a value longer than most fields are wide");
      field_value(*ctx, field);
      int32_t low, high;
      field_number_range(field, low, high);
    }
    field_display_text(*ctx, uint16_t(number), data[at], true);
    field_display_text(*ctx, uint16_t(number), data[at + 1], false);
    ctx->last_error = 0;
  }
  return 0;
}
