#include "engine/document/card_loading.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/codec/codec.h"
#include "engine/context.h"
#include "engine/document/byte_cursor.h"
#include "engine/document/document_directory.h"
#include "engine/document/document_errors.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_header.h"
#include "engine/document/document_io.h"
#include "engine/document/document_state.h"
#include "engine/document/volume_files.h"
#include "engine/shell/files.h"

namespace htx {

namespace {

constexpr size_t kBitmapBytes = 32;

uint32_t fail(Context& ctx, int16_t code) {
  ctx.last_error = code;
  return 0;
}

TopicBlock* cached_block(DirectoryInfo& dir, int topic) {
  for (TopicBlock* b = dir.block_cache; b; b = b->next)
    if (b->topic == topic) return b;
  return nullptr;
}

void move_to_head(DirectoryInfo& dir, TopicBlock* block) {
  if (dir.block_cache == block) return;
  if (block->prev) block->prev->next = block->next;
  if (block->next) block->next->prev = block->prev;
  block->prev = nullptr;
  block->next = dir.block_cache;
  if (dir.block_cache) dir.block_cache->prev = block;
  dir.block_cache = block;
}

// The topic's block, from the cache or read into the least recently used
// buffer; null when the topic is not in the directory or the read fails.
TopicBlock* topic_block(Context& ctx, DocumentState& doc, int topic) {
  DirectoryInfo& dir = *doc.directory;
  if (TopicBlock* hit = cached_block(dir, topic)) return hit;
  const int16_t* numbers = dir.topic_numbers.data();
  const int16_t* found = std::find(numbers, numbers + dir.topic_count, int16_t(topic));
  if (found == numbers + dir.topic_count || !dir.block_cache) return nullptr;
  const size_t j = size_t(found - numbers);
  TopicBlock* last = dir.block_cache;
  while (last->next) last = last->next;
  last->topic = 0;  // free until the read has filled it
  last->size = uint16_t(topic_block_size(dir, j));
  std::memset(last->data, 0, sizeof last->data);
  if (!read_exact(ctx, doc, doc.doc_handle, int32_t(doc.base_offset + doc.document_length),
                  doc.base_offset + topic_block_offset(dir, j), last->data, last->size))
    return nullptr;
  last->topic = int16_t(topic);
  return last;
}

// Volume holding (topic, card) by the split table: the first entry not
// below it.
int split_volume(const DirectoryInfo& dir, const CardRef& wanted) {
  for (size_t v = 0; v < dir.split_table.size(); ++v)
    if (!card_ref_below(dir.split_table[v], wanted)) return int(v);
  return kNone;
}

}  // namespace

uint32_t locate_card(Context& ctx, int topic, int card) {
  // A program whose cards are not in one document finds them its own way.
  if (ctx.services.locate_card) return ctx.services.locate_card(ctx, topic, card);
  if (!ctx.document || !ctx.document->directory) return 0;
  DocumentState& doc = *ctx.document;
  DirectoryInfo& dir = *doc.directory;
  if (topic <= 0 || topic >= 10000 || card < 0 || card > 255) return 0;

  TopicBlock* block = topic_block(ctx, doc, topic);
  if (!block) return 0;
  move_to_head(dir, block);

  const uint8_t* bitmap = block->data;
  if (!(bitmap[card / 8] & (1u << (card % 8)))) return 0;
  int index = 0;
  for (int i = 0; i < card / 8; ++i) index += std::popcount(unsigned(bitmap[i]));
  index += std::popcount(unsigned(bitmap[card / 8] & ((1u << (card % 8)) - 1)));

  const bool volume_entries = card_entries_carry_volume(doc);
  const size_t width = volume_entries ? 4 : 3;
  const size_t entry_pos = kBitmapBytes + size_t(index) * width;
  if (entry_pos + width > block->size) return fail(ctx, kErrCorrupted);
  const uint8_t* entry = block->data + entry_pos;
  int volume;
  uint32_t offset;
  if (volume_entries) {
    const uint32_t value = get_u32(entry);
    volume = int(value >> 22);
    offset = value & 0x3FFFFF;
    if (volume == 0) offset += doc.base_offset;
  } else {
    offset = get_u24(entry);  // a position in the file as it stands
    // Without a split table (header flags C not 0) there are no volumes to
    // choose from: the card is in the main document.
    volume = has_split_table(doc) ? split_volume(dir, CardRef{int16_t(topic), uint8_t(card)}) : 0;
    if (volume == kNone) return 0;
  }

  VolumeFile file;
  if (volume == 0) {
    file.handle = doc.doc_handle;
    file.length = int32_t(doc.base_offset + doc.document_length);
  } else if (volume == doc.card_volume && doc.card_file_handle >= 0) {
    file.handle = doc.card_file_handle;
    file.length = doc.card_file_length;
  } else if (!open_volume_file(ctx, doc, volume, file)) {
    return 0;
  }

  uint8_t* record = ctx.buffers.work_buffer.data();
  uint32_t result = 0;
  size_t length = 0;
  const int32_t got = read_up_to(ctx, doc, file.handle, file.length, offset, record, kCardFirstReadBytes);
  if (got >= 0 && got < 4 && (got == 0 || record[0] == kCardMagic)) {
    // The file ends where the record begins, or inside its first bytes: a
    // file cut short, not a card that is not there.
    name_file_in_error(ctx, file.handle);
    ctx.last_error = kErrUnableToRead;
  } else if (got >= 4 && record[0] == kCardMagic) {
    const uint16_t flags = uint16_t(get_u16(record + 2));
    if (record[1] == kPictureCard) {
      length = get_u16(record + 6) + 8;
      result = 1;
    } else {
      length = (flags & kCardWideHeaderLength) ? get_u16(record + 4) : record[4];
      result = offset + uint32_t(length);
    }
    if (length > kCardRecordMaxBytes) {
      result = fail(ctx, kErrCorrupted);
    } else if (length > kCardFirstReadBytes) {
      if (!read_exact(ctx, doc, file.handle, file.length, offset + kCardFirstReadBytes,
                      record + kCardFirstReadBytes, uint32_t(length - kCardFirstReadBytes)))
        result = 0;
    } else if (length > size_t(got)) {
      name_file_in_error(ctx, file.handle);
      result = fail(ctx, kErrUnableToRead);  // the file ends inside the record
    }
  }
  if (result == 0) {
    close_volume_file(ctx, file);
    return 0;
  }
  if (file.handle != doc.card_file_handle) {
    if (doc.card_file_handle >= 0 && doc.card_file_handle != doc.doc_handle)
      file_close(ctx, doc.card_file_handle);
    doc.card_file_handle = file.handle;
  }
  doc.card_volume = int16_t(volume);
  doc.card_file_length = file.length;
  doc.card_record_length = uint16_t(length);
  doc.card_body_pos = result;
  return result;
}

int read_card_refs(Context& ctx, const uint8_t* data, size_t size) {
  DocumentState& doc = *ctx.document;
  ByteCursor in(data, size);
  CardRef* refs[] = {&doc.origin_ref, &doc.more_ref,  &doc.entry_event_ref, &doc.exit_event_ref,
                     &doc.print_ref,  &doc.next_ref, &doc.prev_ref};
  for (int i = 0; i < 7; ++i)
    *refs[i] = (doc.card_flags & (1u << (kCardFirstRefBit + i))) ? in.card_ref() : CardRef{};
  doc.card_title[0] = 0;
  if (doc.card_flags & kCardHasTitle) {
    const uint8_t n = in.u8();
    const uint8_t* text = in.here();
    if (n > kCardTitleMax || !in.take(n)) {
      ctx.last_error = kErrCorrupted;
      return -1;
    }
    const uint8_t mask = doc.card_type == kTextCard ? n : 0;
    for (int i = 0; i < n; ++i) doc.card_title[i] = char(text[i] ^ mask);
    doc.card_title[n] = 0;
  }
  if (!in.ok()) {
    ctx.last_error = kErrCorrupted;
    return -1;
  }
  return int(in.pos());
}

bool read_card_header(Context& ctx) {
  DocumentState& doc = *ctx.document;
  const uint8_t* record = ctx.buffers.work_buffer.data();
  const size_t length = std::min<size_t>(doc.card_record_length, ctx.buffers.work_buffer.size());
  auto corrupted = [&] {
    doc.section_count = 0;
    doc.line_count = 0;
    doc.label_count = 0;
    ctx.last_error = kErrCorrupted;
    return false;
  };
  if (length < 4) return corrupted();
  doc.card_type = record[1];
  doc.card_flags = uint16_t(get_u16(record + 2));
  doc.section_count = 0;
  doc.line_count = 0;
  doc.label_count = 0;
  doc.slot_section = {-1, -1};
  if (doc.card_type == kPictureCard) return true;

  ByteCursor in(record, length, 4);
  in.skip((doc.card_flags & kCardWideHeaderLength) ? 2 : 1);
  const uint16_t lines = (doc.card_flags & kCardWideLineCount) ? in.u16() : in.u8();
  if (!in.ok()) return corrupted();
  const int prologue = read_card_refs(ctx, in.here(), in.remaining());
  if (prologue < 0) return corrupted();
  in.skip(size_t(prologue));
  const int sections = (doc.card_flags & kCardSectionCount) ? in.u8() : 1;
  if (sections < 1 || sections > kMaxSections) return corrupted();
  uint32_t pos = doc.card_body_pos;
  for (int s = 0; s < sections; ++s) {
    doc.section_method[s] = in.u8();
    doc.section_lines[s] = in.u8();
    doc.section_size[s] = in.u16();
    if (doc.section_size[s] > kCardRecordMaxBytes) return corrupted();
    doc.section_pos[s] = pos;
    pos += doc.section_size[s];
  }
  int labels = 0;
  if (doc.card_flags & kCardLabels) {
    labels = in.u8() + 1;
    for (int i = 0; i < labels; ++i) {
      doc.label_id[i] = in.u8();
      doc.label_line[i] = int16_t(in.u16());
    }
  }
  if (!in.ok() || lines > 0x7FFF) return corrupted();
  doc.line_count = int16_t(lines);
  doc.section_count = int16_t(sections);
  doc.label_count = int16_t(labels);
  return true;
}

int section_of_line(const DocumentState& doc, int line) {
  if (line < 0) return kNone;
  int total = 0;
  for (int s = 0; s < doc.section_count; ++s) {
    total += doc.section_lines[s];
    if (total > line) return s;
  }
  return kNone;
}

int slot_of_line(const DocumentState& doc, int line) {
  for (int slot = 0; slot < kTextSlots; ++slot)
    if (doc.slot_section[slot] >= 0 && doc.slot_first_line[slot] <= line && line <= doc.slot_last_line[slot])
      return slot;
  return kNone;
}

int load_section(Context& ctx, int section) {
  DocumentState& doc = *ctx.document;
  if (section < 0 || section >= doc.section_count) return 0;
  const MusicPause pause(ctx);  // the read would have stopped the speaker's timer
  const bool ok = read_exact(ctx, doc, doc.card_file_handle, doc.card_file_length, doc.section_pos[section],
                             ctx.buffers.work_buffer.data(), doc.section_size[section]);
  return ok ? 1 : 0;
}

int decode_section_bytes(Context& ctx, size_t offset, int section, uint8_t* dest, size_t capacity,
                         size_t& length) {
  DocumentState& doc = *ctx.document;
  if (section < 0 || section >= doc.section_count) return 0;
  std::vector<uint8_t>& work = ctx.buffers.work_buffer;
  const size_t size = doc.section_size[section];
  if (offset > work.size() || size > work.size() - offset) return 0;
  const uint8_t* src = work.data() + offset;
  if (doc.section_method[section] == kMethodCodec) {
    const int16_t got = expand_block(dest, uint16_t(capacity), src, uint16_t(size),
                                     ctx.buffers.codec_work.data(), uint16_t(ctx.buffers.codec_work.size()));
    if (uint16_t(got) > kExpandUnreadableAbove) {
      // A section the codec cannot read back is a damaged document: said as
      // such, not left for the caller to end the run as if all went well.
      ctx.last_error = kErrCorrupted;
      return 0;
    }
    length = uint16_t(got);
  } else {
    // A stored section longer than a slot cannot be one of ours.
    if (size > capacity) {
      ctx.last_error = kErrCorrupted;
      return 0;
    }
    std::memcpy(dest, src, size);
    if (doc.section_method[section] == kMethodXorChain)
      for (size_t i = size; i-- > 1;) dest[i] ^= src[i - 1];
    length = size;
  }
  return 1;
}

int decode_section(Context& ctx, size_t offset, int section, int slot) {
  DocumentState& doc = *ctx.document;
  if (section < 0 || section >= doc.section_count || slot < 0 || slot >= kTextSlots) return 0;
  doc.slot_section[slot] = -1;
  size_t length = 0;
  if (!decode_section_bytes(ctx, offset, section, doc.text_slot[slot].data(), kTextSlotBytes, length)) return 0;
  int first = 0;
  for (int s = 0; s < section; ++s) first += doc.section_lines[s];
  doc.slot_section[slot] = int16_t(section);
  doc.slot_first_line[slot] = int16_t(first);
  doc.slot_last_line[slot] = int16_t(first + doc.section_lines[section] - 1);
  doc.slot_length[slot] = uint16_t(length);
  return 1;
}

int open_at_line(Context& ctx, int line, int label) {
  DocumentState& doc = *ctx.document;
  if (line == 0 && label != 0) {
    int found = kNone;
    for (int i = 0; i < doc.label_count; ++i)
      if (doc.label_id[i] + 1 == label) {
        found = i;
        break;
      }
    // A label the card does not have starts it at its first line.
    line = found == kNone ? 0 : doc.label_line[found];
  }
  if (line < 0 || line >= doc.line_count) line = 0;
  int section = line == 0 ? 0 : section_of_line(doc, line);
  if (section == kNone) {
    line = 0;
    section = 0;
  }
  if (!load_section(ctx, section)) return 0;
  doc.slot_section = {-1, -1};
  if (!decode_section(ctx, 0, section, 0)) return 0;
  doc.top_line = int16_t(line);
  return 1;
}

}  // namespace htx
