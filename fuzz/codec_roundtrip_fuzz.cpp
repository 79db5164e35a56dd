// compress_block then expand_block is the identity: the first input byte
// picks the type (1 to 3) and whether the compressor gets its smallest or
// its largest workspace; the rest is the block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/codec/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int type = 1 + data[0] % 3;
  const uint16_t workspace_size = (data[0] & 0x80) ? htx::kCompressWorkspaceMax : htx::kCompressWorkspaceMin;
  data += 1;
  size -= 1;
  if (size > htx::kCodecMaxBlock) size = htx::kCodecMaxBlock;
  const auto length = static_cast<uint16_t>(size);

  auto block = std::make_unique<uint8_t[]>(size ? size : 1);
  std::memcpy(block.get(), data, size);
  auto stream = std::make_unique<uint8_t[]>(htx::kCodecMaxBlock);
  auto workspace = std::make_unique<uint8_t[]>(workspace_size);
  const int16_t packed = htx::compress_block(type, stream.get(), htx::kCodecMaxBlock, block.get(), length,
                                             workspace.get(), workspace_size);
  if (htx::codec_failed(packed) || htx::codec_length(packed) > length) std::abort();
  if (htx::codec_length(packed) == length) return 0;  // stored plainly

  auto out = std::make_unique<uint8_t[]>(size);
  auto expand_workspace = std::make_unique<uint8_t[]>(htx::kExpandWorkspaceMin);
  const int16_t expanded = htx::expand_block(out.get(), length, stream.get(), htx::codec_length(packed),
                                             expand_workspace.get(), htx::kExpandWorkspaceMin);
  if (htx::codec_length(expanded) != length) std::abort();
  if (std::memcmp(out.get(), block.get(), size) != 0) std::abort();
  return 0;
}
