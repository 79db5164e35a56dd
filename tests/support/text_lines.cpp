#include "support/text_lines.h"

#include <sstream>

namespace htx::test {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string line_of(const std::string& text, int n) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i <= n; ++i)
    if (!std::getline(in, line)) return "";
  return line;
}

}  // namespace htx::test
