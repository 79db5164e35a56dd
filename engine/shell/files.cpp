#include "engine/shell/files.h"

#include "engine/context.h"

namespace htx {

namespace {

// Error codes this layer leaves in last_error.
constexpr int16_t kErrorOpen = 2;
constexpr int16_t kErrorTooManyFiles = 3;
constexpr int16_t kErrorRead = 5;
constexpr int16_t kErrorWrite = 9;

dos::OpenMode open_mode(int mode) {
  switch (mode) {
    case kOpenCreate: return dos::OpenMode::create;
    case kOpenUpdate: return dos::OpenMode::update;
    default: return dos::OpenMode::read;
  }
}

}  // namespace

void file_clear_table(Context& ctx) {
  ctx.files.slots.fill(-1);
  for (std::string& name : ctx.files.names) name.clear();
}

bool file_exists(Context& ctx, std::string_view dos_path) { return ctx.dos.exists(dos_path); }

int file_open(Context& ctx, int mode) {
  int handle = ctx.dos.open(ctx.current_file_name, open_mode(mode));
  if (handle < 0) {
    ctx.last_error = kErrorOpen;
    return -1;
  }
  for (size_t i = 0; i < ctx.files.slots.size(); ++i) {
    if (ctx.files.slots[i] == -1) {
      ctx.files.slots[i] = handle;
      ctx.files.names[i] = ctx.current_file_name;
      return handle;
    }
  }
  // A handle the table cannot hold could never be closed by shutdown.
  ctx.dos.close(handle);
  ctx.last_error = kErrorTooManyFiles;
  return -1;
}

void file_close(Context& ctx, int handle) {
  if (handle == -1) return;
  bool held = false;
  for (size_t i = 0; i < ctx.files.slots.size(); ++i) {
    if (ctx.files.slots[i] == handle) {
      ctx.files.slots[i] = -1;
      ctx.files.names[i].clear();
      held = true;
    }
  }
  // A handle this table does not hold belongs to someone else.
  if (held) ctx.dos.close(handle);
}

void file_close_all(Context& ctx) {
  for (int handle : ctx.files.slots)
    if (handle != -1) ctx.dos.close(handle);
  file_clear_table(ctx);
}

int file_delete(Context& ctx, std::string_view dos_path) { return ctx.dos.remove(dos_path); }

int32_t file_length(Context& ctx, int handle) { return ctx.dos.length(handle); }

bool file_seek(Context& ctx, int handle, int32_t offset) {
  if (offset < 0) return ctx.dos.seek(handle, 0, true);
  return ctx.dos.seek(handle, offset, false);
}

bool file_read(Context& ctx, int handle, void* buffer, uint16_t count) {
  // A short read at the end of the file is still a good read.
  if (ctx.dos.read(handle, buffer, count) < 0) {
    name_file_in_error(ctx, handle);
    ctx.last_error = kErrorRead;
    return false;
  }
  return true;
}

void file_read_ahead(Context& ctx, int handle) { ctx.dos.read_ahead(handle); }

bool file_write(Context& ctx, int handle, const void* buffer, uint16_t count) {
  // Fewer bytes than asked means the disk is full: that is a failed write.
  if (ctx.dos.write(handle, buffer, count) != count) {
    name_file_in_error(ctx, handle);
    ctx.last_error = kErrorWrite;
    return false;
  }
  return true;
}

std::string_view file_name_of(const Context& ctx, int handle) {
  if (handle == -1) return {};
  for (size_t i = 0; i < ctx.files.slots.size(); ++i)
    if (ctx.files.slots[i] == handle) return ctx.files.names[i];
  return {};
}

void name_file_in_error(Context& ctx, int handle) {
  const std::string_view name = file_name_of(ctx, handle);
  if (!name.empty()) ctx.current_file_name.assign(name);
}

}  // namespace htx
