#include "engine/project/field_file.h"

#include <new>

#include "engine/context.h"
#include "engine/project/project_errors.h"
#include "engine/project/project_io.h"
#include "engine/shell/files.h"

namespace htx {

namespace {

constexpr size_t kRecordUnitBytes = 16;
constexpr size_t kRecordFixedBytes = 8;  // number, flags, option length, type, width

bool fail_first_use(Context& ctx, FieldFileState& f, int16_t code) {
  f.failure = code;
  if (f.handle >= 0) file_close(ctx, f.handle);
  f.handle = -1;
  ctx.last_error = code;
  return false;
}

bool open_field_file(Context& ctx, const Project& project, FieldFileState& f) {
  f.tried = true;
  ctx.current_file_name = field_file_path(project);
  if (!file_exists(ctx, ctx.current_file_name)) return fail_first_use(ctx, f, project_error::kUnableToFind);
  f.handle = file_open(ctx, kOpenUpdate);
  // The simulator only reads the definitions: a field file it may not write
  // (a read-only copy) serves as well.
  if (f.handle < 0) f.handle = file_open(ctx, kOpenRead);
  if (f.handle < 0) return fail_first_use(ctx, f, ctx.last_error);
  uint8_t head[kFieldFileHeaderBytes];
  if (!read_exact_at(ctx, f.handle, 0, head, kFieldFileHeaderBytes) || head[0] != kFieldFileMagic ||
      head[1] < kFieldFileLowestVersion || head[2] != kFieldFileKind) {
    ctx.current_file_name = field_file_path(project);
    return fail_first_use(ctx, f, project_error::kBadOrMissingFile);
  }
  f.index_units = head[4];
  f.field_count = uint16_t(head[5] << 8 | head[6]);
  f.index_bytes = kFieldIndexUnitBytes * f.index_units;
  f.index.reset(new (std::nothrow) uint8_t[f.index_bytes + 1]);
  if (!f.index) return fail_first_use(ctx, f, project_error::kNotEnoughMemory);
  if (f.index_bytes > 0 &&
      !read_exact_at(ctx, f.handle, kFieldFileHeaderBytes, f.index.get(), uint16_t(f.index_bytes)))
    return fail_first_use(ctx, f, project_error::kUnableToRead);
  return true;
}

// The index entry of the field among the declared ones, or null.
const uint8_t* find_entry(const FieldFileState& f, int number) {
  const size_t entries = std::min<size_t>(f.field_count, f.index_bytes / kFieldIndexEntryBytes);
  for (size_t i = 0; i < entries; ++i) {
    const uint8_t* entry = f.index.get() + i * kFieldIndexEntryBytes;
    if (get_le16(entry + 4) == uint16_t(number)) return entry;
  }
  return nullptr;
}

}  // namespace

bool find_field_record(Context& ctx, Project& project, int number, int width) {
  FieldFileState& f = project.fields;
  if (number < 0) {
    close_field_file(ctx, project);
    return false;
  }
  if (!f.tried) open_field_file(ctx, project, f);
  if (f.failure != 0) {
    ctx.current_file_name = field_file_path(project);
    ctx.last_error = f.failure;
    return false;
  }
  const uint8_t* entry = find_entry(f, number);
  if (!entry) {
    ctx.last_error = project_error::kFieldDoesNotExist;
    return false;
  }
  const size_t bytes = size_t(entry[6]) * kRecordUnitBytes;
  std::vector<uint8_t>& buffer = ctx.buffers.work_buffer;
  if (buffer.size() < bytes) buffer.resize(bytes);
  if (!read_exact_at(ctx, f.handle, get_le32(entry), buffer.data(), uint16_t(bytes))) return false;
  // A record too short for its own fields or option list would have the
  // field code read past it.
  const bool whole = bytes >= kRecordFixedBytes &&
                     (get_le16(buffer.data() + 4) == 0 ||
                      kFieldRecordOptionsAt + get_le16(buffer.data() + 4) <= bytes);
  if (!whole) {
    ctx.current_file_name = field_file_path(project);
    ctx.last_error = project_error::kBadOrMissingFile;
    return false;
  }
  if (buffer[7] != width) {
    ctx.last_error = project_error::kFieldWrongWidth;
    return false;
  }
  f.record_bytes = bytes;
  return true;
}

FieldRecordView view_field_record(const Context& ctx, const Project& project) {
  FieldRecordView view;
  const uint8_t* r = ctx.buffers.work_buffer.data();
  if (project.fields.record_bytes < kRecordFixedBytes) return view;
  view.number = get_le16(r);
  view.flags = r[2];
  view.options_length = get_le16(r + 4);
  view.type = r[6];
  view.max_length = r[7];
  if (view.options_length > 0) view.options = r + kFieldRecordOptionsAt;
  return view;
}

void close_field_file(Context& ctx, Project& project) {
  FieldFileState& f = project.fields;
  if (f.handle >= 0) file_close(ctx, f.handle);
  f = FieldFileState{};
}

}  // namespace htx
