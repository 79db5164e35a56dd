#include "engine/content/card_lines.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/document/card_loading.h"

namespace htx {

bool CardLines::load(int section) {
  section_ = -1;
  if (!load_section(ctx_, section) || !decode_section_bytes(ctx_, 0, section, text_.data(), text_.size(), length_)) {
    if (ctx_.last_error == 0) ctx_.last_error = 8;
    return false;
  }
  const DocumentState& doc = *ctx_.document;
  first_line_ = 0;
  for (int s = 0; s < section; ++s) first_line_ += doc.section_lines[size_t(s)];
  section_ = section;
  at_line_ = first_line_;
  offset_ = 0;
  return true;
}

bool CardLines::line(int line, std::span<const uint8_t>& bytes) {
  const DocumentState& doc = *ctx_.document;
  if (line < 0 || line >= doc.line_count) return false;
  const int section = section_of_line(doc, line);
  if (section == kNone) return false;
  if (section != section_ && !load(section)) return false;
  if (line < at_line_) {
    at_line_ = first_line_;
    offset_ = 0;
  }
  while (at_line_ < line && offset_ < length_) {
    offset_ += 1 + size_t(text_[offset_]);
    ++at_line_;
  }
  if (offset_ >= length_) {
    bytes = {};
    return true;  // a section shorter than its count: the line is empty
  }
  const size_t size = std::min<size_t>(text_[offset_], length_ - offset_ - 1);
  bytes = {text_.data() + offset_ + 1, size};
  return true;
}

}  // namespace htx
