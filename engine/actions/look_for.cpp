#include "engine/actions/look_for.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/actions/performers.h"
#include "engine/context.h"
#include "engine/document/volume_files.h"

namespace htx {

bool bytes_hold(std::span<const uint8_t> data, std::string_view pattern) {
  const size_t n = data.size(), k = pattern.size();
  if (k > n) return false;
  const uint8_t* bytes = data.data();
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen places at a time: where the first, the middle and the last byte
  // of the string all stand, the bytes between are compared.
  if (k >= 3) {
    const size_t middle = k / 2;
    const __m128i first = _mm_set1_epi8(char(pattern[0]));
    const __m128i mid = _mm_set1_epi8(char(pattern[middle]));
    const __m128i last = _mm_set1_epi8(char(pattern[k - 1]));
    auto at = [bytes](size_t pos) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + pos)); };
    for (; i + k - 1 + 16 <= n; i += 16) {
      const __m128i hits = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(first, at(i)), _mm_cmpeq_epi8(last, at(i + k - 1))),
                                         _mm_cmpeq_epi8(mid, at(i + middle)));
      unsigned mask = unsigned(_mm_movemask_epi8(hits));
      while (mask != 0) {
        const unsigned bit = unsigned(__builtin_ctz(mask));
        if (std::memcmp(bytes + i + bit + 1, pattern.data() + 1, k - 2) == 0) return true;
        mask &= mask - 1;
      }
    }
  }
#endif
  return memmem(bytes + i, n - i, pattern.data(), k) != nullptr;
}

bool file_holds(Context& ctx, std::string_view pattern) {
  const int16_t saved_error = ctx.last_error;
  const int handle = file_open(ctx, kOpenRead);
  if (handle < 0) {
    ctx.last_error = saved_error;
    return false;
  }
  uint8_t* buffer = ctx.buffers.work_buffer.data();
  int32_t left = file_length(ctx, handle);
  size_t kept = 0;  // bytes of the last chunk kept in front
  bool found = false;
  while (left > 0 && !found) {
    const size_t chunk = std::min<size_t>(kLookForChunk, size_t(left));
    if (!file_read(ctx, handle, buffer + kept, uint16_t(chunk))) break;
    left -= int32_t(chunk);
    const size_t filled = kept + chunk;
    found = bytes_hold({buffer, filled}, pattern);
    kept = std::min(kLookForCarry, filled);
    std::memmove(buffer, buffer + filled - kept, kept);
  }
  file_close(ctx, handle);
  ctx.last_error = saved_error;
  return found;
}

bool perform_look_for(Context& ctx, const RecordView& record) {
  ActionState& state = ctx.actions;
  state.failed_flag = 1;
  LookForRecord look;
  if (!decode_look_for(record.bytes, look)) return false;
  ctx.current_file_name.assign(look.file.substr(0, kPathBytes - 1));
  const int16_t saved_error = ctx.last_error;
  const bool there = find_resource_file(ctx) != 0;
  ctx.last_error = saved_error;
  if (!there) return true;
  if (look.mode == 0 || file_holds(ctx, look.pattern)) state.failed_flag = 0;
  return true;
}

}  // namespace htx
