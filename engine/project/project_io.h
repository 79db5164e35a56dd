// Reads of the project's binary files that must get every byte they ask
// for: a file cut short is an unreadable file, never a record half read.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

// Reads `count` bytes at `offset`; false with 5 ("Unable to read", naming
// the file) when the file ends before them or the read fails.
bool read_exact_at(Context& ctx, int handle, uint32_t offset, uint8_t* buffer, uint16_t count);

uint16_t get_le16(const uint8_t* p);
uint32_t get_le32(const uint8_t* p);
void put_le32(uint8_t* p, uint32_t value);

}  // namespace htx
