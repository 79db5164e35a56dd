#include "platform/backends/terminal/size_notice.h"

#include <sstream>
#include <vector>

namespace htx::term {

std::string size_notice(int cols, int rows) {
  const std::string text = std::string(kSizeNoticeText) + " This one has " + std::to_string(cols) +
                           " x " + std::to_string(rows) + ": please make it larger.";
  const int width = cols > 1 ? cols - 1 : 1;
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    while (static_cast<int>(word.size()) > width) {  // a word wider than the terminal
      if (!line.empty()) lines.push_back(line), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (line.empty()) {
      line = word;
    } else if (static_cast<int>(line.size() + 1 + word.size()) <= width) {
      line += ' ' + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  for (size_t i = 0; i < lines.size() && static_cast<int>(i) < rows; ++i) {
    out += "\x1b[" + std::to_string(i + 1) + ";1H";
    out += lines[i];
  }
  return out;
}

}  // namespace htx::term
