// The three ways a block is kept in a document: plain, XOR-chained (each
// stored byte is the text byte XOR-ed with the stored byte before it) or a
// stream of the document codec.
#pragma once

#include <optional>

#include "tools/builder/document_plan.h"

namespace htx::build {

// Sections and picture content: the chain starts at the block's first byte.
Bytes xor_chain(const Bytes& text);
// A codec stream of `text`; nothing when the codec cannot store it.
std::optional<Bytes> compress_stream(const Bytes& text);

// Sections and picture content: the method byte is kept outside the block.
// Text the codec cannot make shorter is stored plain (the method says so).
struct StoredBlock {
  uint8_t method = 0;  // 0 plain, 1 XOR chain, 16 codec stream
  Bytes bytes;
};
std::optional<StoredBlock> store_block(Storage storage, const Bytes& text);

// Action and field blocks: an encoding byte, then the data; a chain runs
// from the encoding byte.
std::optional<Bytes> store_table_block(Storage storage, const Bytes& data);

}  // namespace htx::build
