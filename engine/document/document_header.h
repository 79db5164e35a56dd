// The document header: validation, every optional field in order, the
// author's colours and the card window geometry derived from the bars and
// the frame.
#pragma once

#include <cstddef>
#include <cstdint>

namespace htx {

struct Context;
struct DocumentState;

constexpr size_t kHeaderFixedBytes = 24;
constexpr size_t kHeaderFirstReadBytes = 1024;

// Reads the header from the first `count` bytes of the document (which may
// be unscrambled in place; `capacity` is the size of the buffer holding
// them). Fails with 8 for a header that is not one of ours or is damaged,
// 1 when the hot areas cannot be held.
bool read_document_header(Context& ctx, DocumentState& doc, uint8_t* data, size_t count,
                          size_t capacity);

// Length of the header: the directory starts here.
size_t header_length(const DocumentState& doc);

void compute_window_geometry(DocumentState& doc);

}  // namespace htx
