#include "engine/shell/settings_text.h"

#include <string_view>

#include "engine/context.h"
#include "engine/shell/config.h"

namespace htx {
namespace {

// Calls `line` with each line of the text, without its CR LF, until it
// returns true.
template <typename LineFn>
void each_line(std::span<const uint8_t> text, LineFn line) {
  std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
  while (!all.empty()) {
    size_t end = all.find('\n');
    std::string_view one = all.substr(0, end);
    all = end == std::string_view::npos ? std::string_view{} : all.substr(end + 1);
    if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
    if (line(one)) return;
  }
}

bool starts_with_word(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char ch = text[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch != word[i]) return false;
  }
  return true;
}

std::string_view skip_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// The longest directory that still leaves room in a path for an 8.3 name.
constexpr size_t kDirectoryMax = kPathBytes - 1 - 12;

}  // namespace

std::optional<std::string> ini_main_directory(std::span<const uint8_t> text) {
  std::optional<std::string> directory;
  if (text.size() > kSettingsFileMaxBytes) return directory;
  each_line(text, [&](std::string_view line) {
    if (!starts_with_word(line, "MAIN")) return false;
    const size_t equals = line.find('=', 4);
    if (equals == std::string_view::npos) return false;
    std::string_view value = skip_blanks(line.substr(equals + 1));
    value = value.substr(0, value.find(' '));
    // Only the first MAIN line counts, even when its value is unusable.
    if (value.empty() || value.size() >= kDirectoryMax) return true;
    // One letter names a drive; a dot or a backslash alone is a directory
    // like any other (a drive of that name would find nothing).
    const char first = value.front();
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    if (value.size() == 1 && letter) {
      directory = std::string(value) + ":\\";
    } else {
      directory = std::string(value);
      if (directory->back() != '\\') directory->push_back('\\');
    }
    return true;
  });
  return directory;
}

std::optional<std::string> project_resource_path(std::span<const uint8_t> text) {
  if (text.size() > kSettingsFileMaxBytes || (!text.empty() && text[0] == 0xEC)) return std::nullopt;
  std::optional<std::string> path;
  each_line(text, [&](std::string_view line) {
    if (line.empty() || line.front() == '/') return false;
    const std::string_view key = line.substr(0, line.find_first_of(" ="));
    if (!starts_with_word(key, "RESPATH")) return false;
    const size_t equals = line.find('=', key.size());
    if (equals == std::string_view::npos || !skip_blanks(line.substr(key.size(), equals - key.size())).empty())
      return false;
    const std::string_view value = skip_blanks(line.substr(equals + 1));
    if (value.size() <= kResourcePathMax) path = std::string(value);
    return true;
  });
  return path;
}

std::string directory_part(std::string_view path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ini_file_name(std::string_view document_name) {
  // The extension of the file name itself: a dot in a directory name is
  // not one.
  const size_t slash = document_name.rfind('\\');
  const size_t dot = document_name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::string(document_name) + ".INI";
  return std::string(document_name.substr(0, dot + 1)) + "INI";
}

std::string project_file_name(std::string_view document_name) {
  // The authoring tool names its project after the whole path up to the
  // first dot, so a dotted directory gives a project file beside it. A dot
  // that begins a name ("." and ".." or a hidden directory) separates no
  // extension: cutting there would leave a project file without a name.
  size_t cut = std::string_view::npos;
  for (size_t i = 0; i < document_name.size(); ++i) {
    if (document_name[i] != '.') continue;
    const char before = i == 0 ? '\\' : document_name[i - 1];
    if (before == '\\' || before == ':' || before == '.') continue;
    cut = i;
    break;
  }
  return std::string(document_name.substr(0, cut)) + ".PRJ";
}

}  // namespace htx
