#include "reader/command_line.h"

#include <cctype>

namespace htx {
namespace {

bool same_word(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// On Linux a document may be named by an absolute path, which begins with
// the option sign "/"; an option is one word, so a second "/" makes a path.
bool is_option(std::string_view arg) {
  if (arg.empty() || (arg[0] != '/' && arg[0] != '-')) return false;
  return arg[0] == '-' || arg.find('/', 1) == std::string_view::npos;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args, bool document_appended) {
  CommandLine line;
  for (const std::string& arg : args) {
    if (is_option(arg)) {
      std::string_view word = std::string_view(arg).substr(1);
      if (same_word(word, "v")) {
        line.show_version = true;
        return line;  // nothing after it is examined
      }
      if (same_word(word, "h") || word == "?") {
        line.show_usage = true;
        return line;  // as the version: nothing after it is examined
      }
      if (same_word(word, "g")) line.options.grey = true;
      else if (same_word(word, "c")) line.options.colour = true;
      else if (same_word(word, "ns")) line.options.no_save = true;
      else if (same_word(word, "nm")) line.options.no_mouse = true;
      continue;  // any other option word is ignored
    }
    if (auto card = parse_card_argument(arg)) {
      line.card = card;
      continue;
    }
    if (!line.document_name && !document_appended) line.document_name = arg;
  }
  return line;
}

std::optional<std::string> usable_document_name(std::string_view dos_name) {
  size_t base = dos_name.rfind('\\');
  base = base == std::string_view::npos ? 0 : base + 1;
  size_t dot = dos_name.rfind('.');
  if (dot == std::string_view::npos || dot < base) return std::string(dos_name) + ".HTX";
  if (!same_word(dos_name.substr(dot), ".HTX")) return std::nullopt;
  return std::string(dos_name);
}

}  // namespace htx
