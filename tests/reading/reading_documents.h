// Small documents in the builder's notation that the reading tests share.
#pragma once

#include <string>

namespace htx::test {

// `count` lines "Line N" in sections of `per_section` lines (the first
// section stored compressed, the next ones plain), with `extra` put in
// front of line `extra_line`.
inline std::string numbered_lines(int count, int per_section, const std::string& extra = "",
                                  int extra_line = -1) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i % per_section == 0) out += i == 0 ? "  section compressed\n" : "  section plain\n";
    out += "  line \"";
    if (i == extra_line) out += extra;
    out += "Line " + std::to_string(i) + "\"\n";
  }
  return out;
}

// A framed window under a title bar and above a command bar: 21 text rows
// (rows 2 to 22), text columns 1 to 78, the scroll bar in column 79.
inline const char* kFramedHeader =
    "title-bar\ncommand-bar\nframe 1 1 1 1\n";

}  // namespace htx::test
