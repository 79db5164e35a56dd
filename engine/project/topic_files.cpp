#include "engine/project/topic_files.h"

#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/project/project_errors.h"
#include "engine/project/project_io.h"
#include "engine/shell/files.h"

namespace htx {

namespace {

constexpr size_t kRecordMinBytes = 4;  // a card record's type and flags, an action list's key

uint32_t not_compiled(Context& ctx, const Project& project, int topic, int card_number) {
  ctx.current_file_name = card_file_name(project, topic, card_number);
  ctx.last_error = project_error::kCardNotCompiled;
  return 0;
}

bool read_entry(Context& ctx, int handle, int card_index, CardEntry& entry) {
  uint8_t bytes[kCardEntryBytes];
  if (!read_exact_at(ctx, handle, card_entry_offset(card_index), bytes, kCardEntryBytes)) return false;
  entry = decode_card_entry(bytes);
  return true;
}

// The record an entry names, read into work_buffer; its length, or 0 with 5.
size_t read_record(Context& ctx, int handle, const CardEntry& entry) {
  const uint32_t start = entry.single_block() ? entry.body_pos : entry.head_pos;
  std::vector<uint8_t>& buffer = ctx.buffers.work_buffer;
  if (buffer.size() < kCardRecordMaxBytes) buffer.resize(kCardRecordMaxBytes);
  const bool sane = entry.end_pos >= start && entry.end_pos - start >= kRecordMinBytes &&
                    entry.end_pos - start <= kCardRecordMaxBytes;
  if (!sane) {
    name_file_in_error(ctx, handle);
    ctx.last_error = project_error::kUnableToRead;
    return 0;
  }
  const size_t length = entry.end_pos - start;
  if (!read_exact_at(ctx, handle, start, buffer.data(), uint16_t(length))) return 0;
  return length;
}

bool valid_address(int topic, int card_index) {
  return topic > 0 && topic < 10000 && card_index >= 0 && card_index <= 255;
}

}  // namespace

CardEntry decode_card_entry(const uint8_t* bytes) {
  CardEntry entry;
  entry.body_pos = get_le32(bytes);
  entry.head_pos = get_le32(bytes + 4);
  entry.end_pos = get_le32(bytes + 8);
  entry.flags = bytes[13];
  return entry;
}

void encode_card_entry(const CardEntry& entry, uint8_t* bytes) {
  put_le32(bytes, entry.body_pos);
  put_le32(bytes + 4, entry.head_pos);
  put_le32(bytes + 8, entry.end_pos);
  bytes[12] = 0;
  bytes[13] = entry.flags;
}

uint32_t locate_sim_card(Context& ctx, Project& project, int topic, int card_index, bool& single_block) {
  single_block = false;
  if (!ctx.document) return 0;
  DocumentState& doc = *ctx.document;
  if (!valid_address(topic, card_index)) return not_compiled(ctx, project, topic, card_index + 1);

  // The file held is asked by the topic it was opened for: the card entered
  // last may not be the current card yet (or no longer).
  int handle = doc.card_file_handle;
  const bool open_now = handle < 0 || project.open_topic != topic;
  if (open_now) {
    ctx.current_file_name = topic_file_path(project, topic);
    if (!file_exists(ctx, ctx.current_file_name)) return not_compiled(ctx, project, topic, card_index + 1);
    handle = file_open(ctx, kOpenRead);
    if (handle < 0) return 0;
  }
  CardEntry entry;
  size_t length = 0;
  if (read_entry(ctx, handle, card_index, entry)) {
    if (!entry.compiled()) {
      if (open_now) file_close(ctx, handle);
      return not_compiled(ctx, project, topic, card_index + 1);
    }
    length = read_record(ctx, handle, entry);
  }
  if (length == 0) {
    if (open_now) file_close(ctx, handle);
    return 0;
  }
  single_block = entry.single_block();
  doc.card_record_length = uint16_t(length);
  // An action list is run, not entered: the card file stays the one held
  // (the simulator refuses a list to show by its marker, flagged or not).
  const bool action_list = entry.event_card() ||
                           (entry.single_block() && ctx.buffers.work_buffer[0] == kActionListMarker);
  if (action_list) {
    if (open_now) file_close(ctx, handle);
    return entry.body_pos;
  }
  if (open_now) {
    if (doc.card_file_handle >= 0 && doc.card_file_handle != doc.doc_handle)
      file_close(ctx, doc.card_file_handle);
    doc.card_file_handle = handle;
    project.open_topic = int16_t(topic);
  }
  // As the reader's card lookup does, so that the card loader reads the
  // text sections from here (an Event card above leaves the card on screen
  // as it was).
  doc.card_volume = 0;
  doc.card_file_length = file_length(ctx, handle);
  doc.card_body_pos = entry.body_pos;
  return entry.body_pos;
}

int card_is_event(Context& ctx, const Project& project, int topic, int card_number) {
  if (!valid_address(topic, card_number - 1)) {
    not_compiled(ctx, project, topic, card_number);
    return -1;
  }
  ctx.current_file_name = topic_file_path(project, topic);
  const int handle = file_open(ctx, kOpenRead);
  if (handle < 0) return -1;
  CardEntry entry;
  int result = -1;
  if (read_entry(ctx, handle, card_number - 1, entry)) {
    if (!entry.compiled())
      not_compiled(ctx, project, topic, card_number);
    else
      result = entry.event_card() ? 1 : 0;
  }
  file_close(ctx, handle);
  return result;
}

void close_topic_file(Context& ctx, Project& project) {
  if (ctx.document) {
    DocumentState& doc = *ctx.document;
    if (doc.card_file_handle >= 0 && doc.card_file_handle != doc.doc_handle)
      file_close(ctx, doc.card_file_handle);
    doc.card_file_handle = -1;
  }
  project.open_topic = 0;
}

}  // namespace htx
