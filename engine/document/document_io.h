// Reads of the document store: every seek and read goes through the file
// services, and a failure of either leaves code 5 ("unable to read").
#pragma once

#include <cstdint>

namespace htx {

struct Context;
struct DocumentState;

// Seeks `handle` to `offset` and reads exactly `count` bytes; false with
// last_error 5 when the file ends first or the seek or read fails.
bool read_exact(Context& ctx, DocumentState& doc, int handle, int32_t file_length,
                uint32_t offset, uint8_t* buffer, uint32_t count);

// As read_exact, but a file that ends early is no failure: the bytes past
// its end are zeroed and the result is the number of bytes there (-1 on
// failure).
int32_t read_up_to(Context& ctx, DocumentState& doc, int handle, int32_t file_length,
                   uint32_t offset, uint8_t* buffer, uint32_t count);

// Reads the next `count` bytes from where the file stands.
bool read_next(Context& ctx, DocumentState& doc, int handle, uint8_t* buffer, uint32_t count);

inline uint32_t get_u16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
inline uint32_t get_u24(const uint8_t* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }
inline uint32_t get_u32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

}  // namespace htx
