// Where the parts of a document plan stood in its source file, so that the
// builder's errors and warnings name the line an author has to change. A
// plan made in code has no lines (0), and its messages name none.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace htx::build {

// Statement word -> the source line of its last use.
using StatementLines = std::map<std::string, int, std::less<>>;

// The line of a statement, or 0 when the plan did not come from a source
// or the statement was not written.
inline int line_of(const StatementLines& lines, std::string_view statement) {
  const auto it = lines.find(statement);
  return it == lines.end() ? 0 : it->second;
}

// "line N: reason", or the bare reason when no line is known.
inline std::string at_line(int line, std::string_view reason) {
  std::string out = line > 0 ? "line " + std::to_string(line) + ": " : std::string();
  out += reason;
  return out;
}

}  // namespace htx::build
