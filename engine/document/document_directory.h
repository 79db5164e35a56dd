// The card directory: topic table, topic block offsets, the first topic
// blocks, the split table or volume limits, and the action-block and field
// tables, read right after the header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace htx {

struct Context;
struct DocumentState;
struct DirectoryInfo;

constexpr size_t kDirectoryFixedBytes = 70;
constexpr size_t kLocatorBytes = 8;
constexpr int kInlineSplitEntries = 16;
constexpr int kMaxTopics = 9999;
constexpr size_t kActionBlockEntryBytes = 10;
constexpr size_t kFieldBlockEntryBytes = 13;

// Directory flags F: which locators follow the fixed part.
constexpr uint16_t kFlagFActionBlocks = 1u << 1;
constexpr uint16_t kFlagFFields = 1u << 2;
constexpr uint16_t kFlagFThird = 1u << 3;

// Reads the directory of the document open in doc.doc_handle; `data` holds
// the first `count` bytes of the document (the header read). Fails with 5
// for a read beyond the file or a failed read, 1 when memory runs out, 8 for
// a directory whose offsets or sizes cannot be those of a document, 4 when
// a volume holding a table is missing.
bool read_document_directory(Context& ctx, DocumentState& doc, const uint8_t* data, size_t count);

// The stored offset of topic block j and its size.
uint32_t topic_block_offset(const DirectoryInfo& dir, size_t j);
uint32_t topic_block_size(const DirectoryInfo& dir, size_t j);

}  // namespace htx
