// The file-handle table and the file services every file of the program goes
// through. Every open names the path in Context::current_file_name, so that a
// failure message can quote it; shutdown closes whatever is still open.
// Failures set Context::last_error (2 open, 3 table full, 5 read, 9 write).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace htx {

struct Context;

constexpr int kFileSlots = 32;

struct FileTable {
  std::array<int, kFileSlots> slots;  // platform handles; -1 = free
  FileTable() { slots.fill(-1); }
};

// file_open modes.
constexpr int kOpenCreate = 1;  // create or truncate, read and write
constexpr int kOpenRead = 2;    // existing file, read only (and any other value)
constexpr int kOpenUpdate = 3;  // existing file, read and write

void file_clear_table(Context& ctx);
bool file_exists(Context& ctx, std::string_view dos_path);
int file_open(Context& ctx, int mode);  // opens ctx.current_file_name
void file_close(Context& ctx, int handle);
void file_close_all(Context& ctx);
int file_delete(Context& ctx, std::string_view dos_path);  // 0 on success
int32_t file_length(Context& ctx, int handle);             // -1: invalid handle
bool file_seek(Context& ctx, int handle, int32_t offset);  // negative: to the end
bool file_read(Context& ctx, int handle, void* buffer, uint16_t count);
bool file_write(Context& ctx, int handle, const void* buffer, uint16_t count);

}  // namespace htx
