// expand_block on arbitrary bytes: whatever the stream holds, it writes only
// inside dest, reads only inside src and ends. The first two input bytes
// choose the dest capacity (up to 8 192, the callers' buffer); the rest is
// the stream. Exact-size heap buffers let the address sanitizer see any
// access past either end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/codec/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint16_t capacity = static_cast<uint16_t>((data[0] | data[1] << 8) % 8193);
  data += 2;
  size -= 2;
  if (size > htx::kCodecMaxBlock) size = htx::kCodecMaxBlock;

  auto src = std::make_unique<uint8_t[]>(size ? size : 1);
  std::memcpy(src.get(), data, size);
  auto dest = std::make_unique<uint8_t[]>(capacity ? capacity : 1);
  auto workspace = std::make_unique<uint8_t[]>(htx::kExpandWorkspaceMin);

  const int16_t first = htx::expand_block(dest.get(), capacity, src.get(), static_cast<uint16_t>(size),
                                          workspace.get(), htx::kExpandWorkspaceMin);
  if (first > capacity || first < htx::kCodecBadWorkspace) std::abort();

  // The models are rebuilt for every block: the same stream gives the same
  // result and bytes again in the same workspace.
  auto again = std::make_unique<uint8_t[]>(capacity ? capacity : 1);
  const int16_t second = htx::expand_block(again.get(), capacity, src.get(), static_cast<uint16_t>(size),
                                           workspace.get(), htx::kExpandWorkspaceMin);
  if (second != first) std::abort();
  if (first > 0 && std::memcmp(dest.get(), again.get(), static_cast<size_t>(first)) != 0) std::abort();
  return 0;
}
