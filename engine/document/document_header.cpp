#include "engine/document/document_header.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/document/author_colours.h"
#include "engine/document/byte_cursor.h"
#include "engine/document/document_errors.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_state.h"
#include "engine/document/header_scramble.h"

namespace htx {

namespace {

constexpr uint8_t kMagic = 0xEC;
constexpr uint8_t kLowestVersion = 0x21;
constexpr uint8_t kDocumentKind = 0xE9;
constexpr size_t kHotAreaBytes = 9;

bool corrupted(Context& ctx) {
  ctx.last_error = kErrCorrupted;
  return false;
}

// A counted string of at most `max` characters.
bool read_counted_text(ByteCursor& in, size_t max, std::string& out) {
  const uint8_t n = in.u8();
  if (n > max) return false;
  const uint8_t* text = in.here();
  if (!in.take(n)) return false;
  out.assign(reinterpret_cast<const char*>(text), n);
  return true;
}

void read_bar_text(ByteCursor& in, std::array<uint8_t, 256>& out) {
  const uint8_t n = in.u8();
  out[0] = n;
  in.bytes(out.data() + 1, n);
}

bool read_hot_areas(Context& ctx, DocumentState& doc, ByteCursor& in) {
  const uint8_t n = in.u8();
  if (!in.ok() || in.remaining() < n * kHotAreaBytes) return corrupted(ctx);
  if (!doc.hot_areas.allocate(doc.memory, n)) {
    ctx.last_error = kErrNotEnoughMemory;
    return false;
  }
  for (HotArea& area : std::span(doc.hot_areas.data(), n)) {
    area.row = in.u8();
    area.first_column = in.u8();
    area.last_column = in.u8();
    area.command = in.u8();
    area.target_topic = static_cast<int16_t>(in.u16());
    area.target_card = in.u8();
    area.key = in.u16();
  }
  doc.hot_area_count = n;
  return true;
}

bool read_author_colour_record(ByteCursor& in, DocumentState& doc) {
  const uint8_t n = in.u8();
  doc.author_colours[0] = n;
  in.bytes(doc.author_colours.data() + 1, size_t(n) * 4);
  return in.ok();
}

// Everything after the fixed part, in the order the document stores it.
bool read_optional_fields(Context& ctx, DocumentState& doc, ByteCursor& in) {
  if (has_help_card(doc)) doc.help_ref = in.card_ref();
  if (has_print_file_name(doc) && !read_counted_text(in, kPrintFileNameMax, doc.print_file_name))
    return corrupted(ctx);
  if (has_first_spare_ref(doc)) doc.spare_refs[0] = in.card_ref();
  if (has_second_spare_ref(doc)) doc.spare_refs[1] = in.card_ref();
  if (has_frame(doc)) in.bytes(doc.frame_bytes.data(), 4);
  if (has_document_title_place(doc)) in.bytes(doc.doc_title_pos.data(), 2);
  if (has_card_title_place(doc)) in.bytes(doc.card_title_pos.data(), 2);
  doc.bar_flags_e = in.u8();
  if (doc.bar_flags_e != 0) in.skip(2);  // length of the bar block
  if (has_top_bar_text(doc)) read_bar_text(in, doc.top_bar_text);
  if (has_bottom_bar_text(doc)) read_bar_text(in, doc.bottom_bar_text);
  if (has_hot_area_block(doc) && !read_hot_areas(ctx, doc, in)) return false;
  if (!read_counted_text(in, kDocumentTitleMax, doc.document_title)) return corrupted(ctx);
  in.skip(in.u8());  // a counted field the reader has no use for
  if (!read_author_colour_record(in, doc)) return corrupted(ctx);
  return in.ok() || corrupted(ctx);
}

}  // namespace

size_t header_length(const DocumentState& doc) { return doc.header_bytes; }

bool read_document_header(Context& ctx, DocumentState& doc, uint8_t* data, size_t count,
                          size_t capacity) {
  if (count < kHeaderFixedBytes) return corrupted(ctx);
  // The simulator builds its header itself from a project: it is read as
  // it stands, and the colours come from the simulator's own configuration.
  const bool simulator = doc.reader_mode == kSimulatorMode;
  if (!simulator && (data[0] != kMagic || data[1] < kLowestVersion || data[2] != kDocumentKind))
    return corrupted(ctx);
  const size_t length = size_t(data[3]) * 16;
  if (length < kHeaderFixedBytes || length > count) return corrupted(ctx);
  if (!simulator && data[4] == 1) {
    if (!unscramble_header(data, length, data + count, capacity - count,
                           compiler_scramble_generator()))
      return corrupted(ctx);
  } else if (!simulator && data[4] != 0) {
    return corrupted(ctx);
  }
  ByteCursor in(data, length, 8);
  doc.doc_flags_a = in.u16();
  if (header_forbidden_bit(doc)) return corrupted(ctx);
  in.skip(2);  // where the field after the title lies: not needed
  doc.start_ref = in.card_ref();
  doc.alt_start_ref = in.card_ref();
  doc.doc_flags_b = in.u16();
  doc.doc_flags_c = in.u16();
  doc.doc_flags_d = in.u16();
  if (!read_optional_fields(ctx, doc, in)) return false;
  doc.header_bytes = static_cast<uint16_t>(length);
  doc.header_version = data[1];
  if (!simulator) apply_author_colours(ctx, doc);
  compute_window_geometry(doc);
  return true;
}

void compute_window_geometry(DocumentState& doc) {
  const auto& frame = doc.frame_bytes;  // left, right, top, bottom
  const bool bar_on_top = command_bar_on_top(doc);
  doc.text_left = frame[0] != 0 ? 1 : 0;
  doc.text_right = (all_cards_scroll(doc) || frame[1] != 0) ? 78 : 79;
  doc.text_width = static_cast<int16_t>(doc.text_right - doc.text_left + 1);
  doc.rows_above = static_cast<int16_t>((has_title_bar(doc) ? 1 : 0) + (bar_on_top ? 1 : 0) +
                                        (frame[2] != 0 ? 1 : 0));
  doc.rows_below =
      static_cast<int16_t>((has_command_bar(doc) && !bar_on_top ? 1 : 0) + (frame[3] != 0 ? 1 : 0));
  doc.text_bottom = static_cast<int16_t>(24 - doc.rows_below);
  doc.text_rows = static_cast<int16_t>(doc.text_bottom - doc.rows_above + 1);
}

}  // namespace htx
