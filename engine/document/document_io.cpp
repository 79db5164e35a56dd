#include "engine/document/document_io.h"

#include <algorithm>
#include <cstring>

#include "engine/context.h"
#include "engine/document/document_errors.h"
#include "engine/document/document_state.h"
#include "engine/shell/files.h"

namespace htx {

namespace {

// Every failed read names its file: the message must say which of the
// document's files is damaged or cut short.
bool unable_to_read(Context& ctx, int handle) {
  name_file_in_error(ctx, handle);
  ctx.last_error = kErrUnableToRead;
  return false;
}

// The file services read at most 65 535 bytes a call.
bool read_pieces(Context& ctx, DocumentState& doc, int handle, uint8_t* buffer, uint32_t count) {
  while (count > 0) {
    const uint16_t piece = count > 0xFFFF ? 0xFFFF : uint16_t(count);
    ++doc.reads_done;
    if (!file_read(ctx, handle, buffer, piece)) return unable_to_read(ctx, handle);
    buffer += piece;
    count -= piece;
  }
  return true;
}

}  // namespace

bool read_exact(Context& ctx, DocumentState& doc, int handle, int32_t file_length,
                uint32_t offset, uint8_t* buffer, uint32_t count) {
  if (file_length < 0 || offset > uint32_t(file_length) || count > uint32_t(file_length) - offset ||
      offset > 0x7FFFFFFF)
    return unable_to_read(ctx, handle);
  if (!file_seek(ctx, handle, int32_t(offset))) return unable_to_read(ctx, handle);
  return read_pieces(ctx, doc, handle, buffer, count);
}

int32_t read_up_to(Context& ctx, DocumentState& doc, int handle, int32_t file_length,
                   uint32_t offset, uint8_t* buffer, uint32_t count) {
  if (file_length < 0 || offset > uint32_t(file_length)) {
    unable_to_read(ctx, handle);
    return -1;
  }
  const uint32_t there = std::min(count, uint32_t(file_length) - offset);
  if (!read_exact(ctx, doc, handle, file_length, offset, buffer, there)) return -1;
  std::memset(buffer + there, 0, count - there);
  return int32_t(there);
}

bool read_next(Context& ctx, DocumentState& doc, int handle, uint8_t* buffer, uint32_t count) {
  return read_pieces(ctx, doc, handle, buffer, count);
}

}  // namespace htx
