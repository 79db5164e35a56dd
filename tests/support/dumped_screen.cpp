#include "support/dumped_screen.h"

#include <sstream>

namespace htx::test {

DumpedScreen::DumpedScreen(const std::string& dump) {
  std::istringstream in(dump);
  std::string line;
  // A text row is never empty (its trailing blanks are kept).
  while (std::getline(in, line) && !line.empty()) text.push_back(line);
  while (std::getline(in, line) && !line.empty()) attrs.push_back(line);
  while (std::getline(in, line)) facts += line + "\n";
}

bool DumpedScreen::shows(std::string_view words) const {
  for (const std::string& row : text)
    if (row.find(words) != std::string::npos) return true;
  return false;
}

std::string DumpedScreen::attr(int row, int col) const { return attrs.at(size_t(row)).substr(size_t(col) * 2, 2); }

int DumpedScreen::beeps() const {
  const size_t at = facts.find("beeps ");
  return at == std::string::npos ? -1 : std::stoi(facts.substr(at + 6));
}

}  // namespace htx::test
