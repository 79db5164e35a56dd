#include "reader/search/card_titles.h"

#include "reader/command_line.h"

namespace htx {

namespace {

void take_line(std::string_view line, std::vector<CardTitle>& out) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line[0] == '\r' || line[0] == ';' || line[0] == '/') return;
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos || blank + 1 >= line.size()) return;
  const auto card = parse_card_argument(line.substr(0, blank));
  if (!card) return;
  out.push_back({card->topic, card->card_index, std::string(line.substr(blank + 1))});
}

}  // namespace

std::vector<CardTitle> parse_card_titles(std::string_view text) {
  std::vector<CardTitle> out;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    take_line(text.substr(0, end), out);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace htx
