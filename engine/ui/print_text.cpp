#include "engine/ui/print_text.h"

#include <algorithm>

#include "engine/content/card_line.h"
#include "engine/content/fields.h"
#include "engine/document/document_state.h"

namespace htx {

PrintRange print_range(const DocumentState& doc, const MarkedBlock* block) {
  PrintRange range;
  range.last = doc.line_count - 1;
  if (!block) return range;
  range.first = std::max(block->start_line, 0);
  range.first_cut.from = block->start_col - doc.text_left;
  if (block->end_line <= range.last) {
    range.last = block->end_line;
    range.last_cut.to = block->end_col - doc.text_left;
  }
  return range;
}

std::string shown_line_text(Context& ctx, std::span<const uint8_t> line) {
  const CardLine decoded = decode_card_line(line);
  std::string text;
  for (const CardRun& run : decoded.runs) {
    if (run.layout == CodeLayout::Field)
      text += field_display_text(ctx, run.code.field, run.code.width, run.kind == TextRunKind::InputField);
    else
      text += run.text;
  }
  return text;
}

size_t print_line(Context& ctx, std::span<const uint8_t> line, std::string& out, LineCut cut) {
  const size_t before = out.size();
  const std::string text = shown_line_text(ctx, line);
  const int from = std::max(cut.from, 0);
  const int to = std::min<long>(cut.to, long(text.size()) - 1);
  if (from <= to) out.append(text, size_t(from), size_t(to - from + 1));
  out += "\r\n";
  return out.size() - before;
}

std::vector<uint8_t> setup_string_bytes(std::string_view setup) {
  std::vector<uint8_t> bytes;
  int value = 0;
  int digits = 0;
  auto end_number = [&] {
    if (digits > 0 && value >= 1 && value <= 255) bytes.push_back(uint8_t(value));
    value = digits = 0;
  };
  for (const char c : setup) {
    if (c >= '0' && c <= '9') {
      if (digits < 3) value = value * 10 + (c - '0');
      ++digits;
    } else if (c == ',') {
      end_number();
    }
  }
  end_number();
  return bytes;
}

}  // namespace htx
