// Find-first and find-next, given to the engine as one list: every entry of
// a directory that a DOS wildcard pattern matches, in byte order.
#include <dirent.h>

#include <algorithm>

#include "platform/dos/dos_internal.h"
#include "platform/dos/wildcard.h"

namespace htx::dos {

namespace {

// One part (name or extension) against its pattern.
bool match_part(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0;
  size_t star = std::string_view::npos, star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || fold_dos_char(pattern[p]) == fold_dos_char(text[t]))) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  // What is left of the pattern may only be wildcards that match nothing.
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

void split_at_last_dot(std::string_view whole, std::string_view& base, std::string_view& ext) {
  size_t dot = whole.rfind('.');
  if (whole == "." || whole == ".." || dot == std::string_view::npos) {
    base = whole;
    ext = {};
  } else {
    base = whole.substr(0, dot);
    ext = whole.substr(dot + 1);
  }
}

bool has_wildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

}  // namespace

bool dos_wildcard_match(std::string_view pattern, std::string_view name) {
  std::string_view pattern_base, pattern_ext, name_base, name_ext;
  split_at_last_dot(pattern, pattern_base, pattern_ext);
  split_at_last_dot(name, name_base, name_ext);
  return match_part(pattern_base, name_base) && match_part(pattern_ext, name_ext);
}

std::vector<FoundFile> Dos::find_all(std::string_view pattern, uint8_t attributes) const {
  std::vector<FoundFile> found;
  DosPath path;
  if (!parse_dos_path(*impl_, pattern, path) || path.components.empty()) return found;
  auto dir = find_components(*impl_, path, path.components.size() - 1);
  if (!dir) return found;
  const std::string& wanted = path.components.back();
  const bool at_root = path.components.size() == 1;
  if (!has_wildcards(wanted)) {
    // A plain name finds the one file DOS would have under it, the same one
    // a lookup opens, even where Linux holds it in several cases.
    auto name = find_in_directory(*dir, wanted);
    uint32_t size = 0;
    auto found_attributes = name ? linux_attributes(join_linux(*dir, *name), &size) : std::nullopt;
    if (found_attributes && (!(*found_attributes & kAttrDirectory) || (attributes & kAttrDirectory)))
      found.push_back(FoundFile{linux_name_to_dos(*name), *found_attributes, size});
    return found;
  }
  DIR* listing = opendir(dir->c_str());
  if (!listing) return found;
  // Each entry with the name DOS sees for it, and the name on disk to sort
  // apart two entries that DOS sees alike.
  std::vector<std::pair<FoundFile, std::string>> entries;
  while (dirent* entry = readdir(listing)) {
    std::string_view name = entry->d_name;
    bool dot_entry = name == "." || name == "..";
    // A drive's root has no "." or ".." on DOS; other directories do.
    if (dot_entry && at_root) continue;
    // A name holding a DOS separator or a drive colon would be read as
    // another path wherever the engine put it: DOS never lists one.
    if (name.find_first_of("\\:") != std::string_view::npos) continue;
    std::string shown = linux_name_to_dos(name);
    if (!dos_wildcard_match(wanted, shown)) continue;
    uint32_t size = 0;
    auto found_attributes = linux_attributes(join_linux(*dir, name), &size);
    if (!found_attributes) continue;
    if ((*found_attributes & kAttrDirectory) && !(attributes & kAttrDirectory)) continue;
    entries.emplace_back(FoundFile{std::move(shown), *found_attributes, size}, std::string(name));
  }
  closedir(listing);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    if (a.first.name != b.first.name) return a.first.name < b.first.name;
    return a.second < b.second;
  });
  for (auto& entry : entries) found.push_back(std::move(entry.first));
  return found;
}

}  // namespace htx::dos
