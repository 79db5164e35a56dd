// Opening a document: the main file (on its own or appended to a program),
// its header and its directory; and closing it again.
#pragma once

#include <cstdint>
#include <string_view>

namespace htx {

struct Context;

constexpr uint32_t kDocumentMinBytes = 256;

// Opens the document named by the DOS path `name` (appended to a program
// file when base_offset is not 0) into ctx.document, which create_document_state
// has made. Reads the header and the directory. Fails with 4 (no such file,
// or a name too long for a DOS path), 2 or 3 (open), 15 (shorter than 256
// bytes), 5 (read), 8 (not a document or damaged), 1 (memory);
// current_file_name then names the file.
bool open_document(Context& ctx, std::string_view name, uint32_t base_offset = 0);

// Closes the volume holding the current card and the main document.
void close_document(Context& ctx);

}  // namespace htx
