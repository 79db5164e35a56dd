#include "engine/actions/action_blocks.h"

#include <cstring>
#include <new>

#include "engine/codec/codec.h"
#include "engine/context.h"
#include "engine/document/document_errors.h"
#include "engine/document/document_io.h"
#include "engine/document/volume_files.h"

namespace htx {

namespace {

constexpr uint8_t kEncodingCodec = 16;
constexpr uint8_t kEncodingPlain = 0;

// Topic first (as signed numbers), then the card index.
bool key_below(const CardRef& a, const CardRef& b) {
  return a.topic != b.topic ? a.topic < b.topic : a.card < b.card;
}

// Reads and decodes the block of `entry` into a new buffer.
bool load_block(Context& ctx, DocumentState& doc, ActionBlockEntry& entry) {
  if (!doc.memory.take(kActionBlockBytes)) {
    ctx.last_error = kErrNotEnoughMemory;
    return false;
  }
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kActionBlockBytes]);
  if (!buffer) {
    doc.memory.give_back(kActionBlockBytes);
    ctx.last_error = kErrNotEnoughMemory;
    return false;
  }
  VolumeFile file;
  uint32_t offset = entry.offset;
  if (entry.volume == 0) {
    file.handle = doc.doc_handle;
    file.length = int32_t(doc.base_offset + doc.document_length);
    offset += doc.base_offset;
  } else if (entry.volume == doc.card_volume && doc.card_file_handle >= 0) {
    file.handle = doc.card_file_handle;
    file.length = doc.card_file_length;
  } else if (!open_volume_file(ctx, doc, entry.volume, file)) {
    doc.memory.give_back(kActionBlockBytes);
    return false;
  }
  std::vector<uint8_t>& work = ctx.buffers.work_buffer;
  int decoded = -1;
  if (entry.stored_size > 0 && entry.stored_size <= work.size() &&
      read_exact(ctx, doc, file.handle, file.length, offset, work.data(), entry.stored_size)) {
    decoded = decode_action_block(ctx, {work.data(), entry.stored_size}, {buffer.get(), kActionBlockBytes});
  }
  close_volume_file(ctx, file);
  if (decoded < 0) {
    doc.memory.give_back(kActionBlockBytes);
    return false;
  }
  entry.buffer = std::move(buffer);
  entry.decoded_size = uint16_t(decoded);
  entry.age = 1;
  return true;
}

// The block was used again: blocks used since it was last grow older by
// one, and it becomes the most recent.
void refresh_age(DocumentState& doc, ActionBlockEntry& used) {
  if (used.age <= 1) return;
  for (size_t i = 0; i < doc.action_blocks.size(); ++i) {
    ActionBlockEntry& other = doc.action_blocks[i];
    if (&other != &used && other.buffer && other.age < used.age) ++other.age;
  }
  used.age = 1;
}

}  // namespace

int decode_action_block(Context& ctx, std::span<const uint8_t> stored, std::span<uint8_t> dest) {
  if (stored.empty()) return -1;
  const uint8_t encoding = stored[0];
  const std::span<const uint8_t> data = stored.subspan(1);
  if (encoding == kEncodingCodec) {
    const int16_t got = expand_block(dest.data(), uint16_t(dest.size()), data.data(), uint16_t(data.size()),
                                     ctx.buffers.codec_work.data(), uint16_t(ctx.buffers.codec_work.size()));
    if (codec_length(got) > kExpandUnreadableAbove) return -1;
    return codec_length(got);
  }
  if (data.size() > dest.size()) return -1;
  if (encoding == kEncodingPlain) {
    std::memcpy(dest.data(), data.data(), data.size());
  } else {
    // Each stored byte was chained to the one before it, the encoding
    // byte standing before the first.
    for (size_t i = 0; i < data.size(); ++i) dest[i] = data[i] ^ stored[i];
  }
  return int(data.size());
}

bool find_action_list(Context& ctx, const CardRef& key, ActionList& out) {
  if (ctx.services.find_action_list) return ctx.services.find_action_list(ctx, key, out);
  if (!ctx.document) return false;
  DocumentState& doc = *ctx.document;
  ActionBlockEntry* entry = nullptr;
  for (size_t i = 0; i < doc.action_blocks.size(); ++i) {
    if (!key_below(doc.action_blocks[i].last_key, key)) {
      entry = &doc.action_blocks[i];
      break;
    }
  }
  if (entry == nullptr) return false;
  if (!entry->buffer) {
    if (!load_block(ctx, doc, *entry)) return false;
  } else {
    refresh_age(doc, *entry);
  }

  const std::span<const uint8_t> block(entry->buffer.get(), entry->decoded_size);
  size_t pos = 0;
  while (block.size() - pos >= kListHeaderBytes) {
    const uint8_t* list = block.data() + pos;
    const size_t length = size_t(list[4]) << 8 | list[5];
    if (list[0] == kListMarker && decode_card_ref(list + 1) == key) {
      out.bytes = block.subspan(pos, std::min(std::max(length, kListHeaderBytes), block.size() - pos));
      return true;
    }
    // A length that would not move on is a list with no end: the search
    // stops there.
    if (length < kListHeaderBytes) return false;
    pos += std::min(length, block.size() - pos);
  }
  return false;
}

}  // namespace htx
