#include "engine/project/project_io.h"

#include "engine/context.h"
#include "engine/project/project_errors.h"
#include "engine/shell/files.h"

namespace htx {

bool read_exact_at(Context& ctx, int handle, uint32_t offset, uint8_t* buffer, uint16_t count) {
  const int32_t length = file_length(ctx, handle);
  const bool inside = length >= 0 && uint64_t(offset) + count <= uint64_t(uint32_t(length));
  if (inside && offset <= 0x7FFFFFFFu && file_seek(ctx, handle, int32_t(offset)) &&
      file_read(ctx, handle, buffer, count))
    return true;
  name_file_in_error(ctx, handle);
  ctx.last_error = project_error::kUnableToRead;
  return false;
}

uint16_t get_le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

uint32_t get_le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void put_le32(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(value >> (8 * i));
}

}  // namespace htx
