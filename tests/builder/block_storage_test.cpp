#include "tools/builder/block_storage.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/codec/codec.h"

namespace htx::build {
namespace {

// Compressed blocks are stored only when the stream is shorter than the
// text, and must expand back to it, whatever the size: the codec's results
// above 32 KiB read as negative words.
TEST(BlockStorage, CompressedBlocksOfEverySizeExpandBack) {
  for (size_t size : {size_t{1}, size_t{300}, size_t{8192}, size_t{40000}, size_t{65000}}) {
    Bytes text(size);
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<uint8_t>("hypertext cards "[i % 16]);
    const auto stored = store_block(Storage::compressed, text);
    ASSERT_TRUE(stored) << size;
    if (stored->method != 16) {
      EXPECT_LE(size, 16u) << "a repetitive text of " << size << " bytes was stored plainly";
      continue;
    }
    EXPECT_LT(stored->bytes.size(), size);
    std::vector<uint8_t> back(size), workspace(kExpandWorkspaceMin);
    const int16_t got = expand_block(back.data(), uint16_t(size), stored->bytes.data(),
                                     uint16_t(stored->bytes.size()), workspace.data(),
                                     uint16_t(workspace.size()));
    ASSERT_EQ(codec_length(got), size);
    EXPECT_EQ(back, text) << size;
  }
}

}  // namespace
}  // namespace htx::build
