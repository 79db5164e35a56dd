// LOOKFOR: does an author file exist, and does it hold a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace htx {

struct Context;

// The file is read into work_buffer in chunks of at most this many bytes;
// the last kLookForCarry bytes of a chunk stay in front of the next one,
// so a string of up to kLookForCarry + 1 bytes is found across a border.
constexpr size_t kLookForChunk = 12088;
constexpr size_t kLookForCarry = 200;

// Searches the file named in current_file_name (already found) for
// `pattern`, case sensitive. False when it is not there or the file cannot
// be read; never leaves an error code.
bool file_holds(Context& ctx, std::string_view pattern);

// Whether `pattern` lies wholly inside `data`.
bool bytes_hold(std::span<const uint8_t> data, std::string_view pattern);

}  // namespace htx
