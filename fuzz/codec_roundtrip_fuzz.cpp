// compress_block then expand_block is the identity: the first input byte
// picks the type (1 to 3) and whether the compressor gets its smallest or
// its largest workspace, the second the size of its output buffer (from
// none to twice the block, or the largest); the rest is the block. The
// compressor must never write past that buffer, and a stream it returns
// must hold the whole block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/codec/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int type = 1 + data[0] % 3;
  const uint16_t workspace_size = (data[0] & 0x80) ? htx::kCompressWorkspaceMax : htx::kCompressWorkspaceMin;
  const uint8_t room = data[1];
  data += 2;
  size -= 2;
  if (size > htx::kCodecMaxBlock) size = htx::kCodecMaxBlock;
  const auto length = static_cast<uint16_t>(size);
  size_t capacity = room == 0xFF ? htx::kCodecMaxBlock : size * room / 128;
  if (capacity > htx::kCodecMaxBlock) capacity = htx::kCodecMaxBlock;

  auto block = std::make_unique<uint8_t[]>(size ? size : 1);
  std::memcpy(block.get(), data, size);
  auto stream = std::make_unique<uint8_t[]>(capacity ? capacity : 1);
  auto workspace = std::make_unique<uint8_t[]>(workspace_size);
  const int16_t packed = htx::compress_block(type, stream.get(), static_cast<uint16_t>(capacity), block.get(),
                                             length, workspace.get(), workspace_size);
  if (htx::codec_failed(packed) || htx::codec_length(packed) > length) std::abort();
  if (htx::codec_length(packed) == length) return 0;  // stored plainly
  if (htx::codec_length(packed) > capacity) std::abort();

  auto out = std::make_unique<uint8_t[]>(size);
  auto expand_workspace = std::make_unique<uint8_t[]>(htx::kExpandWorkspaceMin);
  const int16_t expanded = htx::expand_block(out.get(), length, stream.get(), htx::codec_length(packed),
                                             expand_workspace.get(), htx::kExpandWorkspaceMin);
  if (htx::codec_length(expanded) != length) std::abort();
  if (std::memcmp(out.get(), block.get(), size) != 0) std::abort();
  return 0;
}
