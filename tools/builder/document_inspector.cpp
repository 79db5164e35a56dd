#include "tools/builder/document_inspector.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/context.h"
#include "engine/document/appended_document.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_directory.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_header.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "engine/shell/files.h"
#include "engine/ui/file_names.h"
#include "engine/ui/messages.h"
#include "reader/reader_catalogue.h"
#include "tools/builder/source_parser.h"

namespace htx::build {

namespace {

void say(std::string& out, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  out += line;
}

std::string ref_text(const CardRef& ref) {
  if (ref == CardRef{}) return "none";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%d %u%s", ref.topic, ref.card, ref.valid() ? "" : " (invalid)");
  return buf;
}

// A card as the reader's command line and messages name it (1-based).
std::string card_name(int topic, int card) {
  return "topic " + std::to_string(topic) + " card " + std::to_string(card) + " (" + std::to_string(topic) + "-" +
         std::to_string(card + 1) + ")";
}

// The pending error as a problem line: the reader's text, and the file it
// concerns when the text does not name it.
void report_problem(Context& ctx, const std::string& what, InspectReport& report) {
  const std::string file = shown_file_name(ctx, ctx.current_file_name);
  std::string text = error_message(ctx.last_error ? ctx.last_error : 8, file);
  if (text.find(file) == std::string::npos) text += " (" + file + ")";
  report.problems += (what.empty() ? "" : what + ": ") + text + "\n";
  if (report.status == 0) report.status = ctx.last_error ? ctx.last_error : 8;
  ctx.last_error = 0;
}

// The start offset of a document appended to a program, from the trailer
// in the file's last 16 bytes; 0 when the file holds none.
uint32_t appended_base(Context& ctx, const std::string& dos_name) {
  ctx.current_file_name = dos_name;
  return find_appended_document(ctx).value_or(0);
}

void describe_header(const DocumentState& doc, std::string& out) {
  say(out, "header: %u bytes, version %02X\n", doc.header_bytes, doc.header_version);
  say(out, "  flags A %04X  B %04X  C %04X  D %04X  E %02X\n", doc.doc_flags_a, doc.doc_flags_b,
      doc.doc_flags_c, doc.doc_flags_d, doc.bar_flags_e);
  say(out, "  start %s  alternate start %s  help %s\n", ref_text(doc.start_ref).c_str(),
      ref_text(doc.alt_start_ref).c_str(), ref_text(doc.help_ref).c_str());
  if (has_print_file_name(doc)) say(out, "  print file name \"%s\"\n", doc.print_file_name.c_str());
  if (has_first_spare_ref(doc) || has_second_spare_ref(doc))
    say(out, "  unused references %s, %s\n", ref_text(doc.spare_refs[0]).c_str(), ref_text(doc.spare_refs[1]).c_str());
  say(out, "  frame %u %u %u %u  document title at %u/%u  card title at %u/%u\n", doc.frame_bytes[0],
      doc.frame_bytes[1], doc.frame_bytes[2], doc.frame_bytes[3], doc.doc_title_pos[0], doc.doc_title_pos[1],
      doc.card_title_pos[0], doc.card_title_pos[1]);
  if (has_top_bar_text(doc))
    say(out, "  top bar \"%s\"\n",
        describe_text_line({reinterpret_cast<const char*>(doc.top_bar_text.data() + 1), doc.top_bar_text[0]}).c_str());
  if (has_bottom_bar_text(doc))
    say(out, "  bottom bar \"%s\"\n",
        describe_text_line({reinterpret_cast<const char*>(doc.bottom_bar_text.data() + 1), doc.bottom_bar_text[0]})
            .c_str());
  for (int i = 0; i < doc.hot_area_count; ++i) {
    const HotArea& a = doc.hot_areas[size_t(i)];
    say(out, "  hot area row %d columns %d-%d command %d target %d %d key %04X\n", a.row, a.first_column,
        a.last_column, a.command, a.target_topic, a.target_card, a.key);
  }
  say(out, "  title \"%s\"\n", describe_text_line(doc.document_title).c_str());
  say(out, "  author colours: %u\n", doc.author_colours[0]);
  for (int i = 0; i < doc.author_colours[0]; ++i) {
    const uint8_t* e = doc.author_colours.data() + 1 + 4 * i;
    say(out, "    slot %u: %02X %02X %02X\n", e[0], e[1], e[2], e[3]);
  }
  say(out, "  text window: columns %d-%d (%d wide), rows %d-%d (%d rows)\n", doc.text_left, doc.text_right,
      doc.text_width, doc.rows_above, doc.text_bottom, doc.text_rows);
}

void describe_locator(const char* what, const Locator& loc, std::string& out) {
  say(out, "  %s: volume %d offset %u length %u\n", what, loc.volume, loc.offset, loc.length);
}

void describe_directory(const Context& ctx, const DocumentState& doc, std::string& out) {
  const DirectoryInfo& dir = *doc.directory;
  say(out, "directory: %u topics, %u split entries, reserved %08X, flags F %04X\n", dir.topic_count,
      dir.split_count, dir.reserved, dir.dir_flags);
  say(out, "  topic table at %u, block offsets at %u, blocks %u-%u\n", dir.topic_table_offset,
      dir.block_table_offset, dir.first_block_offset, dir.blocks_end);
  say(out, "  card entries: %s\n", card_entries_carry_volume(doc) ? "4 bytes with volume" : "3 bytes");
  for (size_t v = 0; v < dir.split_table.size(); ++v)
    say(out, "  split: volume %zu ends at %s\n", v, ref_text(dir.split_table[v]).c_str());
  if (dir.two_volume_dirs)
    for (int i = 0; i < 2; ++i)
      say(out, "  volume directory %d: \"%s\" up to volume %u\n", i + 1,
          shown_file_name(ctx, dir.volume_dirs[size_t(i)].directory).c_str(), dir.volume_dirs[size_t(i)].limit);
  if (dir.dir_flags & kFlagFActionBlocks) describe_locator("action-block table", dir.action_locator, out);
  if (dir.dir_flags & kFlagFFields) describe_locator("field table", dir.field_locator, out);
  if (dir.dir_flags & kFlagFThird) describe_locator("third locator", dir.third_locator, out);
  for (int i = 0; i < doc.action_block_count; ++i) {
    const ActionBlockEntry& e = doc.action_blocks[size_t(i)];
    say(out, "  action block %d: volume %d offset %u size %u last list %s\n", i, e.volume, e.offset,
        e.stored_size, ref_text(e.last_key).c_str());
  }
  if (doc.field_block_count)
    say(out, "  field records: %u of %u bytes\n", doc.field_record_count, doc.field_record_size);
  for (int i = 0; i < doc.field_block_count; ++i) {
    const FieldBlockEntry& e = doc.field_table[size_t(i)];
    say(out, "  field block %d: volume %d offset %u size %u decoded %u last field %d\n", i, e.volume, e.offset,
        e.stored_size, e.decoded_size, e.last_field);
  }
}

// False when the card cannot be read (a problem is reported).
bool describe_card(Context& ctx, int topic, int card, std::string& out, InspectReport& report) {
  DocumentState& doc = *ctx.document;
  ctx.last_error = 0;
  const uint32_t pos = locate_card(ctx, topic, card);
  if (!pos || !read_card_header(ctx)) {
    say(out, "  card %d: cannot be read\n", card);
    report_problem(ctx, card_name(topic, card), report);
    return false;
  }
  say(out, "  card %d: type %d, volume %d, flags %04X, record %u bytes", card, doc.card_type, doc.card_volume,
      doc.card_flags, doc.card_record_length);
  if (doc.card_type == kPictureCard) {
    const uint8_t* r = ctx.buffers.work_buffer.data();
    say(out, ", picture content %s, encoding %u, %u bytes\n", r[4] ? "present" : "empty", r[5],
        unsigned(r[6] << 8 | r[7]));
    return true;
  }
  say(out, ", %d lines\n", doc.line_count);
  if (doc.card_flags & kCardHasTitle) say(out, "    title \"%s\"\n", describe_text_line(doc.card_title).c_str());
  static const char* names[] = {"origin", "more", "entry event", "exit event", "print", "next", "previous"};
  const CardRef* refs[] = {&doc.origin_ref, &doc.more_ref,  &doc.entry_event_ref, &doc.exit_event_ref,
                           &doc.print_ref,  &doc.next_ref, &doc.prev_ref};
  for (int i = 0; i < 7; ++i)
    if (doc.card_flags & (1u << (kCardFirstRefBit + i))) say(out, "    %s %s\n", names[i], ref_text(*refs[i]).c_str());
  if (doc.card_flags & kCardScrolls) say(out, "    scrolls\n");
  for (int s = 0; s < doc.section_count; ++s)
    say(out, "    section %d: method %u, %d lines, %u bytes at %u\n", s, doc.section_method[s], doc.section_lines[s],
        doc.section_size[s], doc.section_pos[s]);
  for (int i = 0; i < doc.label_count; ++i)
    say(out, "    label %d at line %d\n", doc.label_id[i] + 1, doc.label_line[i]);
  return true;
}

// Whether the topic's bitmap has the card (false too when the topic is not
// in the document or its block cannot be read).
bool document_has_card(Context& ctx, int topic, int card) {
  const DirectoryInfo& dir = *ctx.document->directory;
  const int16_t* end = dir.topic_numbers.data() + dir.topic_count;
  if (std::find(dir.topic_numbers.data(), end, int16_t(topic)) == end) return false;
  locate_card(ctx, topic, 0);  // brings the topic's block to the head of the cache
  const TopicBlock* block = dir.block_cache;
  return block && block->topic == topic && card >= 0 && card < 256 && (block->data[card / 8] & (1u << (card % 8)));
}

void describe_text(Context& ctx, const CardRef& ref, bool with_listing, std::string& out, InspectReport& report) {
  DocumentState& doc = *ctx.document;
  ctx.last_error = 0;
  if (!document_has_card(ctx, ref.topic, ref.card)) {
    if (ctx.last_error) {
      report_problem(ctx, card_name(ref.topic, ref.card), report);
    } else {
      report.problems += card_name(ref.topic, ref.card) + ": the document has no such card\n";
      if (report.status == 0) report.status = 1;
    }
    return;
  }
  if (with_listing) {
    say(out, "topic %d:\n", ref.topic);
    if (!describe_card(ctx, ref.topic, ref.card, out, report)) return;
  } else if (!locate_card(ctx, ref.topic, ref.card) || !read_card_header(ctx)) {
    return;  // the listing above has reported it
  }
  say(out, "text of card %d %u:\n", ref.topic, ref.card);
  if (doc.card_type == kPictureCard) {
    say(out, "  (picture card)\n");
    return;
  }
  int line_no = 0;
  for (int s = 0; s < doc.section_count; ++s) {
    if (!load_section(ctx, s) || !decode_section(ctx, 0, s, 0)) {
      say(out, "  section %d cannot be read\n", s);
      report_problem(ctx, card_name(ref.topic, ref.card) + " section " + std::to_string(s), report);
      return;
    }
    const uint8_t* p = doc.text_slot[0].data();
    const size_t n = doc.slot_length[0];
    size_t i = 0;
    for (int l = 0; l < doc.section_lines[s] && i < n; ++l) {
      const size_t len = std::min<size_t>(p[i], n - i - 1);
      say(out, "  %4d  ", line_no++);
      out += describe_text_line({reinterpret_cast<const char*>(p + i + 1), len});
      out += '\n';
      i += 1 + len;
    }
  }
}

}  // namespace

std::string error_message(int code, const std::string& file_name) {
  return compose_message(reader_catalogue(), code, "", file_name, "").text;
}

InspectReport inspect_document(Context& ctx, const std::string& dos_name, const InspectOptions& options) {
  InspectReport report;
  if (!ctx.buffers.allocated() && !ctx.buffers.allocate()) ctx.last_error = 1;
  if (ctx.last_error == 0 && !ctx.document) create_document_state(ctx, kReaderMode);
  const uint32_t base = ctx.last_error ? 0 : appended_base(ctx, dos_name);
  if (ctx.last_error || !open_document(ctx, dos_name, base)) {
    if (ctx.last_error == 0) ctx.last_error = 8;
    report_problem(ctx, "", report);
    close_document(ctx);
    return report;
  }
  std::string& out = report.out;
  DocumentState& doc = *ctx.document;
  if (options.document) {
    say(out, "document %s", shown_file_name(ctx, doc.document_name).c_str());
    if (base) say(out, " (appended at offset %u)", base);
    say(out, ", %u bytes\n", doc.document_length);
    describe_header(doc, out);
    describe_directory(ctx, doc, out);
  }
  if (options.cards) {
    const DirectoryInfo& dir = *doc.directory;
    for (size_t j = 0; j < dir.topic_count; ++j) {
      const int topic = dir.topic_numbers[j];
      say(out, "topic %d: block of %u bytes\n", topic, topic_block_size(dir, j));
      // Locating any card of the topic puts its block at the head of the
      // cache, where its bitmap says which cards exist.
      ctx.last_error = 0;
      locate_card(ctx, topic, 0);
      const TopicBlock* block = dir.block_cache;
      if (!block || block->topic != topic) {
        say(out, "  block cannot be read\n");
        report_problem(ctx, "topic " + std::to_string(topic), report);
        continue;
      }
      uint8_t bitmap[32];
      std::copy(block->data, block->data + 32, bitmap);
      for (int card = 0; card < 256; ++card)
        if (bitmap[card / 8] & (1u << (card % 8))) describe_card(ctx, topic, card, out, report);
    }
  }
  if (options.text) describe_text(ctx, *options.text, !options.cards, out, report);
  close_document(ctx);
  return report;
}

}  // namespace htx::build
