#include "engine/actions/look_for.h"

#include <cstring>

#include "engine/actions/performers.h"
#include "engine/context.h"
#include "engine/document/volume_files.h"

namespace htx {

bool bytes_hold(std::span<const uint8_t> data, std::string_view pattern) {
  if (pattern.size() > data.size()) return false;
  return memmem(data.data(), data.size(), pattern.data(), pattern.size()) != nullptr;
}

bool file_holds(Context& ctx, std::string_view pattern) {
  const int16_t saved_error = ctx.last_error;
  const int handle = file_open(ctx, kOpenRead);
  if (handle < 0) {
    ctx.last_error = saved_error;
    return false;
  }
  uint8_t* buffer = ctx.buffers.work_buffer.data();
  int32_t left = file_length(ctx, handle);
  size_t kept = 0;  // bytes of the last chunk kept in front
  bool found = false;
  while (left > 0 && !found) {
    const size_t chunk = std::min<size_t>(kLookForChunk, size_t(left));
    if (!file_read(ctx, handle, buffer + kept, uint16_t(chunk))) break;
    left -= int32_t(chunk);
    const size_t filled = kept + chunk;
    found = bytes_hold({buffer, filled}, pattern);
    kept = std::min(kLookForCarry, filled);
    std::memmove(buffer, buffer + filled - kept, kept);
  }
  file_close(ctx, handle);
  ctx.last_error = saved_error;
  return found;
}

bool perform_look_for(Context& ctx, const RecordView& record) {
  ActionState& state = ctx.actions;
  state.failed_flag = 1;
  LookForRecord look;
  if (!decode_look_for(record.bytes, look)) return false;
  ctx.current_file_name.assign(look.file.substr(0, kPathBytes - 1));
  const int16_t saved_error = ctx.last_error;
  const bool there = find_resource_file(ctx) != 0;
  ctx.last_error = saved_error;
  if (!there) return true;
  if (look.mode == 0 || file_holds(ctx, look.pattern)) state.failed_flag = 0;
  return true;
}

}  // namespace htx
