// The file-handle table and the file services every file of the program goes
// through. Every open names the path in Context::current_file_name, so that a
// failure message can quote it; shutdown closes whatever is still open.
#pragma once

#include <array>
#include <cstdint>

namespace htx {

struct Context;

constexpr int kFileSlots = 32;

struct FileTable {
  std::array<int, kFileSlots> slots;  // platform handles; -1 = free
  FileTable() { slots.fill(-1); }
};

}  // namespace htx
