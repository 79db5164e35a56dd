// A screen dump read back by a test: its text rows, its attribute rows and
// its facts, the three blocks the dump keeps apart by an empty line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace htx::test {

struct DumpedScreen {
  explicit DumpedScreen(const std::string& dump);

  std::vector<std::string> text;   // a row of characters each (UTF-8)
  std::vector<std::string> attrs;  // a row of two hex digits a cell each
  std::string facts;               // the "name value" lines, a newline after each

  // Whether any text row holds `words`.
  bool shows(std::string_view words) const;
  // The two hex digits of a cell's attribute.
  std::string attr(int row, int col) const;
  // The beeps fact; -1 when the dump has none.
  int beeps() const;
};

}  // namespace htx::test
