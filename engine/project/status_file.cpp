#include "engine/project/status_file.h"

#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/shell/files.h"

namespace htx {

namespace {

constexpr int16_t kErrWrite = 9;  // "Unable to write " FILE

void put_be16(uint8_t* p, int value) {
  p[0] = uint8_t(value >> 8);
  p[1] = uint8_t(value);
}

}  // namespace

bool save_status(Context& ctx, const Project& project) {
  if (!ctx.document) return true;
  const DocumentState& doc = *ctx.document;
  ctx.current_file_name = status_file_path(project);
  if (!file_exists(ctx, ctx.current_file_name)) return true;  // the authoring tool wrote none
  const int handle = file_open(ctx, kOpenUpdate);
  if (handle < 0) return false;
  uint8_t place[6];
  put_be16(place, doc.current_topic);
  put_be16(place + 2, doc.current_card + 1);
  put_be16(place + 4, doc.top_line + 1);
  bool written = file_seek(ctx, handle, kStatusCardOffset);
  if (!written) {
    name_file_in_error(ctx, handle);
    ctx.last_error = kErrWrite;
  }
  written = written && file_write(ctx, handle, place, 6);
  file_close(ctx, handle);
  return written;
}

}  // namespace htx
