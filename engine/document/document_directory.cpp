#include "engine/document/document_directory.h"

#include <algorithm>
#include <cstring>

#include "engine/context.h"
#include "engine/shell/files.h"
#include "engine/document/document_errors.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_header.h"
#include "engine/document/document_io.h"
#include "engine/document/document_state.h"
#include "engine/document/volume_files.h"

namespace htx {

namespace {

constexpr size_t kDirectoryMaxBytes = kDirectoryFixedBytes + 3 * kLocatorBytes;

bool fail(Context& ctx, int16_t code) {
  ctx.last_error = code;
  return false;
}

Locator decode_locator(const uint8_t* p) {
  Locator loc;
  loc.volume = int16_t(get_u16(p));
  loc.offset = get_u24(p + 2);
  loc.length = get_u24(p + 5);
  return loc;
}

bool allocate_tables(Context& ctx, DocumentState& doc, DirectoryInfo& dir) {
  const size_t n1 = dir.topic_count;
  bool ok = dir.topic_numbers.allocate(doc.memory, n1) &&
            dir.block_offsets.allocate(doc.memory, 3 * n1) &&
            dir.blocks.allocate(doc.memory, std::min<size_t>(n1, kBlockCacheSize));
  if (ok && has_split_table(doc)) ok = dir.split_table.allocate(doc.memory, dir.split_count);
  if (ok && volumes_in_two_dirs(doc))
    ok = doc.memory.take(sizeof(dir.volume_dirs));
  dir.two_volume_dirs = ok && volumes_in_two_dirs(doc);
  return ok || fail(ctx, kErrNotEnoughMemory);
}

// Every block lies inside the file, the blocks follow one another and none
// is longer than a topic block can be.
bool block_offsets_sound(const DirectoryInfo& dir, uint32_t document_length) {
  if (dir.blocks_end > document_length) return false;
  for (size_t j = 0; j < dir.topic_count; ++j) {
    const uint32_t start = topic_block_offset(dir, j);
    const uint32_t end = j + 1 < dir.topic_count ? topic_block_offset(dir, j + 1) : dir.blocks_end;
    if (end < start || end - start > kTopicBlockBytes) return false;
  }
  return true;
}

bool read_topic_table(Context& ctx, DocumentState& doc, DirectoryInfo& dir, const uint8_t* data,
                      size_t count, size_t table_pos) {
  const size_t bytes = 2 * size_t(dir.topic_count);
  auto* raw = reinterpret_cast<uint8_t*>(dir.topic_numbers.data());
  if (bytes == 0) return true;
  if (table_pos <= count && bytes <= count - table_pos) {
    std::memcpy(raw, data + table_pos, bytes);
  } else if (!read_exact(ctx, doc, doc.doc_handle, int32_t(doc.base_offset + doc.document_length),
                         doc.base_offset + dir.topic_table_offset, raw, uint32_t(bytes))) {
    return false;
  }
  // Big-endian words turned into numbers in place, first to last.
  for (size_t i = 0; i < dir.topic_count; ++i)
    dir.topic_numbers[i] = int16_t(raw[2 * i] << 8 | raw[2 * i + 1]);
  return true;
}

bool read_first_blocks(Context& ctx, DocumentState& doc, DirectoryInfo& dir) {
  const int32_t file_length = int32_t(doc.base_offset + doc.document_length);
  if (dir.topic_count > 0 &&
      !read_exact(ctx, doc, doc.doc_handle, file_length, doc.base_offset + dir.block_table_offset,
                  dir.block_offsets.data(), 3 * uint32_t(dir.topic_count)))
    return false;
  if (!block_offsets_sound(dir, doc.document_length)) return fail(ctx, kErrCorrupted);
  TopicBlock* prev = nullptr;
  for (size_t j = 0; j < dir.blocks.size(); ++j) {
    TopicBlock& block = dir.blocks[j];
    block.size = uint16_t(topic_block_size(dir, j));
    if (!read_exact(ctx, doc, doc.doc_handle, file_length, doc.base_offset + topic_block_offset(dir, j),
                    block.data, block.size))
      return false;
    block.topic = dir.topic_numbers[j];
    block.prev = prev;
    if (prev) prev->next = &block;
    prev = &block;
  }
  dir.block_cache = dir.blocks.empty() ? nullptr : &dir.blocks[0];
  return true;
}

bool read_split_table(Context& ctx, DocumentState& doc, DirectoryInfo& dir, const uint8_t* area) {
  if (!has_split_table(doc)) return true;
  const size_t n2 = dir.split_count;
  if (n2 <= kInlineSplitEntries) {
    for (size_t i = 0; i < n2; ++i) dir.split_table[i] = decode_card_ref(area + 3 * i);
    return true;
  }
  // Stored apart: its offset is a position in the file itself.
  const uint32_t offset = get_u32(area);
  std::vector<uint8_t>& buffer = ctx.buffers.work_buffer;
  const int32_t file_length = int32_t(doc.base_offset + doc.document_length);
  for (size_t done = 0; done < n2;) {
    const size_t now = std::min(n2 - done, buffer.size() / 3);
    if (!read_exact(ctx, doc, doc.doc_handle, file_length, offset + uint32_t(3 * done), buffer.data(),
                    uint32_t(3 * now)))
      return false;
    for (size_t i = 0; i < now; ++i) dir.split_table[done + i] = decode_card_ref(buffer.data() + 3 * i);
    done += now;
  }
  return true;
}

// Reads a table through its locator into work_buffer; its length in `length`.
bool read_located_table(Context& ctx, DocumentState& doc, const Locator& loc) {
  std::vector<uint8_t>& buffer = ctx.buffers.work_buffer;
  if (loc.length > buffer.size()) return fail(ctx, kErrCorrupted);
  VolumeFile file;
  if (!open_volume_file(ctx, doc, loc.volume, file)) return false;
  const uint32_t offset = loc.volume == 0 ? doc.base_offset + loc.offset : loc.offset;
  const bool ok = read_exact(ctx, doc, file.handle, file.length, offset, buffer.data(), loc.length);
  close_volume_file(ctx, file);
  return ok;
}

bool read_action_block_table(Context& ctx, DocumentState& doc, const Locator& loc) {
  if (!read_located_table(ctx, doc, loc)) return false;
  const uint8_t* p = ctx.buffers.work_buffer.data();
  if (loc.length < 2) return fail(ctx, kErrCorrupted);
  const size_t n = get_u16(p);
  if (2 + n * kActionBlockEntryBytes > loc.length) return fail(ctx, kErrCorrupted);
  if (!doc.action_blocks.allocate(doc.memory, n)) return fail(ctx, kErrNotEnoughMemory);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* e = p + 2 + i * kActionBlockEntryBytes;
    ActionBlockEntry& entry = doc.action_blocks[i];
    entry.volume = int16_t(get_u16(e));
    entry.stored_size = uint16_t(get_u16(e + 2));
    entry.offset = get_u24(e + 4);
    entry.last_key = decode_card_ref(e + 7);
  }
  doc.action_block_count = int16_t(n);
  return true;
}

bool read_field_table(Context& ctx, DocumentState& doc, const Locator& loc) {
  if (!read_located_table(ctx, doc, loc)) return false;
  const uint8_t* p = ctx.buffers.work_buffer.data();
  if (loc.length < 6) return fail(ctx, kErrCorrupted);
  const size_t n = get_u16(p);
  if (6 + n * kFieldBlockEntryBytes > loc.length) return fail(ctx, kErrCorrupted);
  if (!doc.field_table.allocate(doc.memory, n)) return fail(ctx, kErrNotEnoughMemory);
  doc.field_record_count = uint16_t(get_u16(p + 2));
  doc.field_record_size = uint16_t(get_u16(p + 4));
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* e = p + 6 + i * kFieldBlockEntryBytes;
    FieldBlockEntry& entry = doc.field_table[i];
    entry.offset = get_u24(e);
    entry.volume = int16_t(get_u16(e + 3));
    entry.stored_size = uint16_t(get_u16(e + 5));
    entry.decoded_size = uint16_t(get_u16(e + 7));
    entry.kept = uint16_t(get_u16(e + 9));
    entry.last_field = int16_t(get_u16(e + 11));
  }
  doc.field_block_count = int16_t(n);
  return true;
}

}  // namespace

uint32_t topic_block_offset(const DirectoryInfo& dir, size_t j) {
  return get_u24(dir.block_offsets.data() + 3 * j);
}

uint32_t topic_block_size(const DirectoryInfo& dir, size_t j) {
  const uint32_t end = j + 1 < dir.topic_count ? topic_block_offset(dir, j + 1) : dir.blocks_end;
  const uint32_t start = topic_block_offset(dir, j);
  return end > start ? end - start : 0;
}

bool read_document_directory(Context& ctx, DocumentState& doc, const uint8_t* data, size_t count) {
  if (!doc.directory) return fail(ctx, kErrNotEnoughMemory);
  DirectoryInfo& dir = *doc.directory;
  const size_t start = doc.header_bytes;

  // The fixed part and the locators, from the bytes already read when they
  // hold them.
  uint8_t fixed[kDirectoryMaxBytes] = {};
  if (start <= count && count - start >= kDirectoryMaxBytes) {
    std::memcpy(fixed, data + start, kDirectoryMaxBytes);
  } else {
    const int32_t got = read_up_to(ctx, doc, doc.doc_handle, int32_t(doc.base_offset + doc.document_length),
                                   doc.base_offset + uint32_t(start), fixed, kDirectoryMaxBytes);
    if (got < 0) return false;
    if (size_t(got) < kDirectoryFixedBytes) {
      name_file_in_error(ctx, doc.doc_handle);
      return fail(ctx, kErrUnableToRead);
    }
  }
  dir.topic_count = uint16_t(get_u16(fixed));
  dir.reserved = get_u32(fixed + 2);
  dir.split_count = uint16_t(get_u16(fixed + 6));
  dir.topic_table_offset = get_u24(fixed + 8);
  dir.block_table_offset = get_u24(fixed + 11);
  dir.first_block_offset = get_u24(fixed + 14);
  dir.blocks_end = get_u24(fixed + 17);
  const uint8_t* area = fixed + 20;
  dir.dir_flags = uint16_t(get_u16(fixed + 68));
  if (dir.topic_count > kMaxTopics) return fail(ctx, kErrCorrupted);

  size_t pos = kDirectoryFixedBytes;
  if (dir.dir_flags & kFlagFActionBlocks) dir.action_locator = decode_locator(fixed + pos), pos += kLocatorBytes;
  if (dir.dir_flags & kFlagFFields) dir.field_locator = decode_locator(fixed + pos), pos += kLocatorBytes;
  if (dir.dir_flags & kFlagFThird) dir.third_locator = decode_locator(fixed + pos), pos += kLocatorBytes;

  if (!allocate_tables(ctx, doc, dir)) return false;
  if (!read_topic_table(ctx, doc, dir, data, count, start + pos)) return false;
  if (!read_first_blocks(ctx, doc, dir)) return false;
  if (!read_split_table(ctx, doc, dir, area)) return false;
  if (volumes_in_two_dirs(doc)) {
    dir.volume_dirs[0].limit = uint16_t(get_u16(area));
    dir.volume_dirs[1].limit = uint16_t(get_u16(area + 2));
    read_volume_directories(ctx, doc);
  }
  if ((dir.dir_flags & kFlagFActionBlocks) && !read_action_block_table(ctx, doc, dir.action_locator))
    return false;
  if ((dir.dir_flags & kFlagFFields) && !read_field_table(ctx, doc, dir.field_locator)) return false;
  return true;
}

}  // namespace htx
