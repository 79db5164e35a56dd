#include "engine/document/appended_document.h"

#include "engine/context.h"

namespace htx {
namespace {

constexpr uint8_t kMark[4] = {0xEC, 0xEE, 0xEC, 0xEE};

bool has_mark(const uint8_t* p) {
  return p[0] == kMark[0] && p[1] == kMark[1] && p[2] == kMark[2] && p[3] == kMark[3];
}

}  // namespace

std::optional<uint32_t> parse_trailer(const std::array<uint8_t, kTrailerBytes>& tail) {
  if (!has_mark(&tail[0]) || !has_mark(&tail[12])) return std::nullopt;
  if (tail[4] | tail[5] | tail[6] | tail[7]) return std::nullopt;
  return (uint32_t{tail[9]} << 16) | (uint32_t{tail[10]} << 8) | tail[11];
}

std::array<uint8_t, kTrailerBytes> make_trailer(uint32_t offset) {
  std::array<uint8_t, kTrailerBytes> tail{};
  for (int i = 0; i < 4; ++i) tail[i] = tail[12 + i] = kMark[i];
  tail[9] = static_cast<uint8_t>(offset >> 16);
  tail[10] = static_cast<uint8_t>(offset >> 8);
  tail[11] = static_cast<uint8_t>(offset);
  return tail;
}

std::optional<uint32_t> find_appended_document(Context& ctx) {
  const int16_t error_before = ctx.last_error;
  const int handle = file_open(ctx, kOpenRead);
  if (handle < 0) {
    ctx.last_error = error_before;  // no readable program file: no document
    return std::nullopt;
  }
  std::optional<uint32_t> offset;
  std::array<uint8_t, kTrailerBytes> tail{};
  const int32_t length = file_length(ctx, handle);
  if (length >= kTrailerBytes && file_seek(ctx, handle, length - kTrailerBytes) &&
      file_read(ctx, handle, tail.data(), kTrailerBytes))
    offset = parse_trailer(tail);
  file_close(ctx, handle);
  ctx.last_error = error_before;
  return offset;
}

}  // namespace htx
