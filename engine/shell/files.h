// The file-handle table and the file services every file of the program goes
// through. Every open names the path in Context::current_file_name, so that a
// failure message can quote it; shutdown closes whatever is still open.
// Failures set Context::last_error (2 open, 3 table full, 5 read, 9 write).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace htx {

struct Context;

constexpr int kFileSlots = 32;

struct FileTable {
  std::array<int, kFileSlots> slots;  // platform handles; -1 = free
  // The DOS path each slot was opened by: a read or write that fails later
  // names the file it failed on, whatever current_file_name holds by then.
  std::array<std::string, kFileSlots> names;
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
// The files of a document being read: read ahead from now on (the DOS
// layer's read_ahead), for the many small reads of its cards.
void file_read_ahead(Context& ctx, int handle);
bool file_write(Context& ctx, int handle, const void* buffer, uint16_t count);

// The path a handle of the table was opened by ("" for one it does not hold).
std::string_view file_name_of(const Context& ctx, int handle);
// Puts that path in current_file_name, for a message about the file.
void name_file_in_error(Context& ctx, int handle);

}  // namespace htx
