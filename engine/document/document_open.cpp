#include "engine/document/document_open.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/document/document_directory.h"
#include "engine/document/document_errors.h"
#include "engine/document/document_header.h"
#include "engine/document/document_io.h"
#include "engine/document/document_state.h"
#include "engine/shell/files.h"

namespace htx {

namespace {

bool fail(Context& ctx, int16_t code) {
  ctx.last_error = code;
  return false;
}

}  // namespace

bool open_document(Context& ctx, std::string_view name, uint32_t base_offset) {
  if (!ctx.document) return fail(ctx, kErrNotEnoughMemory);
  DocumentState& doc = *ctx.document;
  std::vector<uint8_t>& buffer = ctx.buffers.work_buffer;
  if (buffer.size() < kWorkBufferBytes && !ctx.buffers.allocate()) return fail(ctx, kErrNotEnoughMemory);
  // A path longer than DOS can hold names no file we could open; cutting it
  // short might name another one.
  if (name.size() >= kPathBytes) {
    ctx.current_file_name.assign(name.substr(0, kPathBytes - 1));
    return fail(ctx, kErrUnableToFind);
  }
  doc.document_name.assign(name);
  ctx.current_file_name = doc.document_name;

  if (base_offset == 0 && !file_exists(ctx, ctx.current_file_name)) return fail(ctx, kErrUnableToFind);
  doc.doc_handle = file_open(ctx, kOpenRead);
  if (doc.doc_handle < 0) return false;
  file_read_ahead(ctx, doc.doc_handle);
  const int32_t file_len = file_length(ctx, doc.doc_handle);
  if (file_len < 0) return fail(ctx, kErrUnableToRead);
  doc.base_offset = base_offset;
  // A trailer that points past the end of its program file leaves no
  // document at all: that is a bad file, like one too short to hold one.
  doc.document_length = uint32_t(file_len) > base_offset ? uint32_t(file_len) - base_offset : 0;
  if (doc.document_length < kDocumentMinBytes) return fail(ctx, kErrBadOrMissingFile);

  // The first kilobyte holds the header and usually the directory; a header
  // that says it is longer is read whole.
  size_t count = std::min<size_t>(doc.document_length, kHeaderFirstReadBytes);
  if (!read_exact(ctx, doc, doc.doc_handle, file_len, base_offset, buffer.data(), uint32_t(count)))
    return false;
  const size_t header_len = size_t(buffer[3]) * 16;
  if (header_len > count && header_len <= doc.document_length) {
    if (!read_next(ctx, doc, doc.doc_handle, buffer.data() + count, uint32_t(header_len - count)))
      return false;
    count = header_len;
  }
  if (!read_document_header(ctx, doc, buffer.data(), count, buffer.size())) return false;
  return read_document_directory(ctx, doc, buffer.data(), count);
}

void close_document(Context& ctx) {
  if (!ctx.document) return;
  DocumentState& doc = *ctx.document;
  if (doc.card_file_handle >= 0 && doc.card_file_handle != doc.doc_handle)
    file_close(ctx, doc.card_file_handle);
  if (doc.doc_handle >= 0) file_close(ctx, doc.doc_handle);
  doc.card_file_handle = -1;
  doc.doc_handle = -1;
}

}  // namespace htx
