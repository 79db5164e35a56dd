#include "tools/builder/source_text.h"

#include <cstdio>

#include "platform/pc/cp437.h"

namespace htx::build {

std::string_view without_byte_order_mark(std::string_view source) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (source.substr(0, kMark.size()) == kMark) source.remove_prefix(kMark.size());
  return source;
}

bool source_line_to_cp437(std::string_view line, std::string& out, std::string& error) {
  out.clear();
  size_t pos = 0;
  for (int column = 1; pos < line.size(); ++column) {
    const uint8_t first = uint8_t(line[pos]);
    if (first < 0x80) {
      out += char(first);
      ++pos;
      continue;
    }
    const size_t start = pos;
    const std::optional<char32_t> code_point = pc::decode_utf8(line, pos);
    char why[160];
    if (!code_point) {
      // A source kept in code page 437 has such bytes; the escape says the
      // same thing in a form every editor keeps.
      std::snprintf(why, sizeof why, "column %d: byte %02X is not UTF-8 text (write \\x%02X for that byte)",
                    column, first, first);
      error = why;
      return false;
    }
    const std::optional<uint8_t> byte = pc::unicode_to_cp437(*code_point);
    if (!byte) {
      std::snprintf(why, sizeof why, "column %d: \"%.*s\" (U+%04X) has no code page 437 character", column,
                    int(pos - start), line.data() + start, unsigned(*code_point));
      error = why;
      return false;
    }
    out += char(*byte);
  }
  return true;
}

}  // namespace htx::build
