// A document can travel inside the reader's own program file: it is appended
// after the program, and a 16-byte trailer at the very end says where it
// starts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace htx {

struct Context;

constexpr int kTrailerBytes = 16;
// The start offset is stored in 24 bits, so the program part is limited.
constexpr uint32_t kMaxAppendedOffset = 0xFFFFFF;

// The document's start offset when the last 16 bytes of a program file are
// a valid trailer.
std::optional<uint32_t> parse_trailer(const std::array<uint8_t, kTrailerBytes>& tail);

// The trailer that marks a document appended at `offset`.
std::array<uint8_t, kTrailerBytes> make_trailer(uint32_t offset);

// Opens the program file named in current_file_name and tests its trailer;
// the file is closed again either way. A program file that cannot be read
// simply carries no document.
std::optional<uint32_t> find_appended_document(Context& ctx);

}  // namespace htx
