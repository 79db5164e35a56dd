#include "tools/builder/card_writer.h"

#include "tools/builder/block_storage.h"

namespace htx::build {

namespace {

bool fail(std::string& error, int line, std::string_view reason) {
  error = at_line(line, reason);
  return false;
}

// The line of a card statement, else the card's own.
int card_line(const CardPlan& card, std::string_view statement) {
  const int line = line_of(card.statement_lines, statement);
  return line ? line : card.source_line;
}

void put16(Bytes& out, uint16_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

void put_ref(Bytes& out, const CardRef& ref) {
  uint8_t b[3];
  encode_card_ref(ref, b);
  out.insert(out.end(), b, b + 3);
}

bool section_text(const SectionPlan& section, Bytes& text, std::string& error) {
  for (size_t i = 0; i < section.lines.size(); ++i) {
    const std::string& line = section.lines[i];
    if (line.size() > 255)
      return fail(error, i < section.line_sources.size() ? section.line_sources[i] : section.source_line,
                  "a text line holds at most 255 bytes");
    text.push_back(uint8_t(line.size()));
    text.insert(text.end(), line.begin(), line.end());
  }
  if (text.size() > 8192) return fail(error, section.source_line, "a section holds at most 8192 bytes of text");
  return true;
}

bool write_picture_card(const CardPlan& card, Bytes& out, std::string& error) {
  uint16_t flags = card.scroll ? kCardScroll : 0;
  Bytes content = card_prologue(card, flags, false);
  content.insert(content.end(), card.action_records.begin(), card.action_records.end());
  auto stored = store_block(card.content_storage, content);
  if (!stored) return fail(error, card_line(card, "content"), "picture content cannot be compressed");
  out = {0xEC, card.type};
  put16(out, flags);
  out.push_back(card.has_content ? 1 : 0);
  out.push_back(stored->method);
  put16(out, uint16_t(stored->bytes.size()));
  out.insert(out.end(), stored->bytes.begin(), stored->bytes.end());
  if (out.size() > 12288) return fail(error, card.source_line, "picture card record longer than 12288 bytes");
  return true;
}

}  // namespace

Bytes card_prologue(const CardPlan& card, uint16_t& flags, bool xor_title) {
  Bytes out;
  const std::optional<CardRef>* refs[] = {&card.origin,  &card.more,  &card.entry_event,
                                          &card.exit_event, &card.print, &card.next,
                                          &card.prev};
  for (int i = 0; i < 7; ++i) {
    if (!*refs[i]) continue;
    flags |= uint16_t(1u << (kCardFirstRefBit + i));
    put_ref(out, **refs[i]);
  }
  if (card.title) {
    flags |= kCardTitle;
    const auto n = uint8_t(card.title->size());
    out.push_back(n);
    for (char c : *card.title) out.push_back(xor_title ? uint8_t(c) ^ n : uint8_t(c));
  }
  return out;
}

bool write_card_record(const CardPlan& card, Bytes& out, std::string& error) {
  if (card.title && card.title->size() > 64)
    return fail(error, card_line(card, "title"), "card title longer than 64 characters");
  if (card.type == 2) return write_picture_card(card, out, error);
  if (card.sections.empty())
    return fail(error, card.source_line, "a text card needs at least one line");
  if (card.sections.size() > 128) return fail(error, card_line(card, "section"), "a text card holds at most 128 sections");
  if (card.labels.size() > 256) return fail(error, card_line(card, "label"), "more than 256 labels");
  uint16_t flags = card.scroll ? kCardScroll : 0;
  const Bytes prologue = card_prologue(card, flags, card.type == 1);

  std::vector<Bytes> stored;
  Bytes entries;
  unsigned lines = 0;
  for (const SectionPlan& section : card.sections) {
    if (section.lines.size() > 255) return fail(error, section.source_line, "a section holds at most 255 lines");
    Bytes text;
    if (!section_text(section, text, error)) return false;
    auto block = store_block(section.storage, text);
    if (!block) return fail(error, section.source_line, "section cannot be compressed");
    if (block->bytes.size() > 12288)
      return fail(error, section.source_line, "a stored section holds at most 12288 bytes");
    entries.push_back(section.storage == Storage::plain ? section.plain_method : block->method);
    entries.push_back(uint8_t(section.lines.size()));
    put16(entries, uint16_t(block->bytes.size()));
    lines += unsigned(section.lines.size());
    stored.push_back(std::move(block->bytes));
  }
  const unsigned line_count = card.line_count_override ? *card.line_count_override : lines;

  const bool section_count = card.section_count_field || card.sections.size() != 1;
  if (section_count) flags |= kCardSectionCount;
  if (!card.labels.empty()) flags |= kCardLabels;
  const bool wide_lines = card.wide_line_count || line_count > 255;
  if (wide_lines) flags |= kCardWideLineCount;

  Bytes tail;  // everything after the length fields, up to the first section
  tail.insert(tail.end(), prologue.begin(), prologue.end());
  if (section_count) tail.push_back(uint8_t(card.sections.size()));
  tail.insert(tail.end(), entries.begin(), entries.end());
  if (!card.labels.empty()) {
    tail.push_back(uint8_t(card.labels.size() - 1));
    for (const LabelPlan& label : card.labels) {
      tail.push_back(uint8_t(label.number - 1));
      put16(tail, label.line);
    }
  }
  tail.insert(tail.end(), card.header_padding, 0);

  size_t length = 4 + 1 + (wide_lines ? 2 : 1) + tail.size();
  const bool wide_header = card.wide_header_length || length > 255;
  if (wide_header) {
    flags |= kCardWideHeaderLength;
    ++length;
  }
  if (length > 12288) return fail(error, card.source_line, "card record header longer than 12288 bytes");
  out = {0xEC, card.type};
  put16(out, flags);
  if (wide_header) put16(out, uint16_t(length)); else out.push_back(uint8_t(length));
  if (wide_lines) put16(out, uint16_t(line_count)); else out.push_back(uint8_t(line_count));
  out.insert(out.end(), tail.begin(), tail.end());
  for (const Bytes& block : stored) out.insert(out.end(), block.begin(), block.end());
  return true;
}

}  // namespace htx::build
