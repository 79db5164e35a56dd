#include "engine/content/card_line.h"

#include <cstring>

namespace htx {

namespace {

bool is_upper_letter(int c) { return c >= 'A' && c <= 'Z'; }

// Bytes after a target's kind byte, -1 for a kind no target has.
int target_bytes(uint8_t kind) {
  switch (kind) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 3;
    case 4: return 5;
    case 5: return 4;
    default: return -1;
  }
}

uint16_t word_at(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

void read_target(const uint8_t* t, LinkCode& code) {
  switch (code.target_kind) {
    case 1: code.line = word_at(t); break;
    case 2: code.label = t[0]; break;
    case 3: std::memcpy(code.ref_bytes, t, 3); break;
    case 4: std::memcpy(code.ref_bytes, t, 3); code.line = word_at(t + 3); break;
    case 5: std::memcpy(code.ref_bytes, t, 3); code.label = t[3]; break;
    default: break;
  }
}

// Reads the bytes of the code whose word lies at `at` (just after the 10);
// sets `next` to the byte after the code. False when the code is cut short
// or runs past the line.
bool read_code(std::span<const uint8_t> line, size_t at, CardRun& run, size_t& next) {
  const uint8_t* p = line.data();
  const size_t length = line.size();
  const uint16_t word = run.code.code;
  size_t j = at + 2;
  if (word == 'L' || word == 'H') {
    if (j >= length) return false;
    run.layout = CodeLayout::Counted;
  } else if (word == 'I' || word == 'O') {
    // One byte the reader does not use, the field number, the width.
    if (j + 4 > length) return false;
    run.layout = CodeLayout::Field;
    run.code.field = word_at(p + j + 1);
    run.code.width = p[j + 3];
    next = j + 4;
    return true;
  } else {
    if (j >= length) return false;
    run.layout = CodeLayout::Targeted;
    run.code.target_kind = p[j];
    const int extra = target_bytes(run.code.target_kind);
    // The target must leave room for the text's length byte.
    if (extra < 0 || j + 1 + size_t(extra) >= length) return false;
    read_target(p + j + 1, run.code);
    j += 1 + size_t(extra);
  }
  const size_t text_length = p[j];
  const size_t text_at = j + 1;
  if (text_at + text_length > length) return false;
  run.text = {reinterpret_cast<const char*>(p + text_at), text_length};
  next = text_at + text_length;
  return true;
}

void add_text(CardLine& out, std::span<const uint8_t> line, size_t from, size_t to,
              CodeLayout layout = CodeLayout::None) {
  if (to <= from) return;
  CardRun run;
  run.layout = layout;
  run.text = {reinterpret_cast<const char*>(line.data() + from), to - from};
  run.offset = uint16_t(from);
  out.runs.push_back(run);
}

}  // namespace

bool CardRun::selectable() const {
  switch (kind) {
    case TextRunKind::Text:
    case TextRunKind::Label:
    case TextRunKind::Hilite:
    case TextRunKind::OutputField: return false;
    default: return true;
  }
}

TextRunKind text_run_kind_of_code(uint16_t code) {
  const int low = code & 0xFF;
  const int high = code >> 8;
  if (!is_upper_letter(low)) return TextRunKind::Text;
  switch ((high != 0 && high != 'K') ? high : low) {
    case 'D': return TextRunKind::DoorLink;
    case 'N': return TextRunKind::NoteLink;
    case 'G': return TextRunKind::GraphicLink;
    case 'A': return TextRunKind::ActionLink;
    case 'U': return TextRunKind::ActionColouredLink;
    case 'L': return TextRunKind::Label;
    case 'H': return TextRunKind::Hilite;
    case 'I': return TextRunKind::InputField;
    case 'O': return TextRunKind::OutputField;
    default: return TextRunKind::Text;
  }
}

uint16_t hot_letter_of(std::string_view text) {
  for (const char c : text) {
    int ch = uint8_t(c);
    if (ch >= 'a' && ch <= 'z') ch -= 32;
    if (is_upper_letter(ch) || (ch >= '0' && ch <= '9')) return uint16_t(ch);
  }
  return 0;
}

void decode_card_line(std::span<const uint8_t> bytes, CardLine& out, LineReading how) {
  out.runs.clear();
  out.end = LineEnd::Complete;
  const uint8_t* p = bytes.data();
  const size_t length = bytes.size();
  size_t text_from = 0;
  size_t i = 0;
  while (i < length) {
    if (p[i] != kCardCodeOpener) {
      ++i;
      continue;
    }
    add_text(out, bytes, text_from, i);
    if (i + 2 >= length) {
      out.end = LineEnd::DamagedCode;
      return;
    }
    const uint16_t word = word_at(p + i + 1);
    if (word == 0) {
      // A literal: the byte after the code word is a plain character (the
      // way a 10 is stored in text).
      add_text(out, bytes, i + 3, i + 4 <= length ? i + 4 : i + 3, CodeLayout::Literal);
      i += 4;
      text_from = i;
      continue;
    }
    CardRun run;
    run.kind = text_run_kind_of_code(word);
    run.offset = uint16_t(i + 1);
    run.code.code = word;
    if (run.kind == TextRunKind::Text) {
      if (!how.every_code_known) {
        out.end = LineEnd::UnknownCode;
        return;
      }
      run.kind = TextRunKind::OtherCode;
    }
    size_t next = i;
    if (!read_code(bytes, i + 1, run, next)) {
      out.end = LineEnd::DamagedCode;
      return;
    }
    out.runs.push_back(run);
    i = next;
    text_from = i;
  }
  add_text(out, bytes, text_from, length);
}

CardLine decode_card_line(std::span<const uint8_t> bytes, LineReading how) {
  CardLine line;
  decode_card_line(bytes, line, how);
  return line;
}

bool SectionLines::next(std::span<const uint8_t>& line) {
  if (offset_ >= length_) return false;
  const size_t claimed = data_[offset_];
  const size_t there = length_ - offset_ - 1;
  line = {data_ + offset_ + 1, claimed < there ? claimed : there};
  offset_ += 1 + claimed;
  return true;
}

}  // namespace htx
