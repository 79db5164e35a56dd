// Finding the Linux file a DOS name means: DOS names are case-blind, Linux
// names are not, so every component is matched exactly first and then
// case-insensitively, the first in byte order winning when several match.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/dos_internal.h"

namespace htx::dos {

namespace {

// Letters fold as code page 437 has them when both names are DOS names; a
// Linux name taken byte for byte folds its ASCII letters only, since its
// other bytes are pieces of UTF-8 characters rather than letters.
bool equal_folded(std::string_view a, std::string_view b, bool cp437) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const bool ascii = static_cast<uint8_t>(a[i]) < 0x80 && static_cast<uint8_t>(b[i]) < 0x80;
    if (cp437 || ascii) {
      if (fold_dos_char(a[i]) != fold_dos_char(b[i])) return false;
    } else if (a[i] != b[i]) {
      return false;
    }
  }
  return true;
}

bool names_match(std::string_view dos_name, std::string_view disk_name, bool cp437) {
  if (equal_folded(dos_name, disk_name, cp437)) return true;
  // "README." is DOS for the name without an extension.
  if (dos_name.size() > 1 && dos_name.back() == '.') {
    std::string_view bare = dos_name.substr(0, dos_name.size() - 1);
    if (bare.find('.') == std::string_view::npos && bare != "." &&
        equal_folded(bare, disk_name, cp437))
      return true;
  }
  return false;
}

bool exists_on_disk(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

bool is_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool dos_name_matches(std::string_view dos_name, std::string_view disk_name) {
  return names_match(dos_name, linux_name_to_dos(disk_name), true) ||
         names_match(dos_name, disk_name, false);
}

std::optional<std::string> find_in_directory(const std::string& dir, std::string_view component) {
  if (component != "." && component != "..") {
    // Exactly first: the name in UTF-8, then the very bytes given (a name
    // on disk that is no UTF-8, or UTF-8 that reached us unconverted).
    std::string linux_name = dos_name_to_linux(component);
    if (exists_on_disk(join_linux(dir, linux_name))) return linux_name;
    if (linux_name != component && exists_on_disk(join_linux(dir, component)))
      return std::string(component);
  }
  DIR* listing = opendir(dir.c_str());
  if (!listing) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* entry = readdir(listing)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!dos_name_matches(component, name)) continue;
    if (!best || name < *best) best = std::string(name);
  }
  closedir(listing);
  return best;
}

namespace {

constexpr size_t kMostFoundDirectories = 4096;

// The keys of a path's directories, from the drive's Linux root (a drive
// mapped elsewhere later finds its own): "/home/ann\WORK", ...
std::vector<std::string> directory_keys(const std::string& root, const DosPath& path, size_t count) {
  std::vector<std::string> keys(1, root);
  for (size_t i = 0; i < count; ++i) keys.push_back(keys.back() + "\\" + path.components[i]);
  return keys;
}

// The key of a directory a user named: the same, its components in one case.
std::string named_key(const std::string& root, const std::string& key) {
  std::string out = key;
  for (size_t i = root.size(); i < out.size(); ++i) out[i] = fold_dos_char(out[i]);
  return out;
}

// The Linux directory remembered for a key, if it is still a directory;
// one that is not is forgotten.
std::optional<std::string> known_directory(std::map<std::string, std::string>& known, const std::string& key) {
  auto it = known.find(key);
  if (it == known.end()) return std::nullopt;
  if (is_directory(it->second)) return it->second;
  known.erase(it);
  return std::nullopt;
}

}  // namespace

void remember_named_directory(const DosState& dos, const DosPath& dir, const std::string& linux_dir) {
  const std::string* root = drive_root(dos, dir.drive);
  if (!root) return;
  if (dos.named_directories.size() >= kMostFoundDirectories) dos.named_directories.clear();
  dos.named_directories[named_key(*root, directory_keys(*root, dir, dir.components.size()).back())] = linux_dir;
}

std::optional<std::string> find_components(const DosState& dos, const DosPath& path,
                                           size_t count, std::vector<std::string>* names) {
  const std::string* root = drive_root(dos, path.drive);
  if (!root) return std::nullopt;
  count = std::min(count, path.components.size());
  std::string linux_path = *root;
  size_t from = 0;
  // Every component but a path's last names a directory; the deepest one
  // found before is where the search starts. (The DOS names of the
  // components are wanted only from the start.)
  const size_t directories = std::min(count, path.components.size() - (path.components.empty() ? 0 : 1));
  const std::vector<std::string> keys = directory_keys(*root, path, directories);
  if (!names) {
    for (size_t depth = directories; depth > 0 && from == 0; --depth) {
      auto known = known_directory(dos.named_directories, named_key(*root, keys[depth]));
      if (!known) known = known_directory(dos.found_directories, keys[depth]);
      if (known) {
        linux_path = *known;
        from = depth;
      }
    }
  }
  if (names) names->clear();
  for (size_t i = from; i < count; ++i) {
    auto found = find_in_directory(linux_path, path.components[i]);
    if (!found) return std::nullopt;
    linux_path = join_linux(linux_path, *found);
    if (names) names->push_back(linux_name_to_dos(*found));
    if (i < directories) {
      if (dos.found_directories.size() >= kMostFoundDirectories) dos.found_directories.clear();
      dos.found_directories[keys[i + 1]] = linux_path;
    }
  }
  return linux_path;
}

std::optional<uint8_t> linux_attributes(const std::string& linux_path, uint32_t* size) {
  struct stat st;
  if (stat(linux_path.c_str(), &st) != 0) return std::nullopt;
  uint8_t attributes = 0;
  if (S_ISDIR(st.st_mode)) {
    attributes = kAttrDirectory;
    if (size) *size = 0;
  } else if (S_ISREG(st.st_mode)) {
    attributes = kAttrArchive;
    if (size)
      *size = st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
  } else {
    return std::nullopt;
  }
  if (!(st.st_mode & S_IWUSR)) attributes |= kAttrReadOnly;
  return attributes;
}

std::optional<std::string> Dos::find_linux_path(std::string_view dos_path) const {
  DosPath path;
  // An empty name names no file, as on DOS (the current directory is ".").
  if (dos_path.empty() || !parse_dos_path(*impl_, dos_path, path)) return std::nullopt;
  return find_components(*impl_, path, path.components.size());
}

std::optional<std::string> Dos::linux_path_for_create(std::string_view dos_path) const {
  DosPath path;
  if (!parse_dos_path(*impl_, dos_path, path) || path.components.empty()) return std::nullopt;
  auto dir = find_components(*impl_, path, path.components.size() - 1);
  if (!dir) return std::nullopt;
  std::string_view name = path.components.back();
  // DOS refuses wildcards and drive colons inside a name it creates.
  if (name.find_first_of("*?:") != std::string_view::npos) return std::nullopt;
  if (auto existing = find_in_directory(*dir, name)) return join_linux(*dir, *existing);
  if (name.size() > 1 && name.back() == '.' && name.find('.') == name.size() - 1)
    name.remove_suffix(1);  // "README." creates README
  return join_linux(*dir, dos_name_to_linux(name));
}

bool Dos::exists(std::string_view dos_path) const { return attributes(dos_path).has_value(); }

std::optional<uint8_t> Dos::attributes(std::string_view dos_path) const {
  auto linux_path = find_linux_path(dos_path);
  if (!linux_path) return std::nullopt;
  return linux_attributes(*linux_path);
}

}  // namespace htx::dos
