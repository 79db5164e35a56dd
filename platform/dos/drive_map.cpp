// Drive letters mapped to Linux directories, and Linux paths typed by a user
// turned into DOS paths through that map.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "platform/dos/dos_internal.h"

namespace htx::dos {

namespace {

std::string process_cwd() {
  std::string buffer(4096, '\0');
  if (!getcwd(buffer.data(), buffer.size())) return "/";
  buffer.resize(buffer.find('\0'));
  return buffer;
}

// Holds `path` the directory `dir` (both normalised)? Gives the length of
// the part of `path` that `dir` covers.
std::optional<size_t> covered_length(const std::string& dir, const std::string& path) {
  if (dir == "/") return 1;
  if (path.compare(0, dir.size(), dir) != 0) return std::nullopt;
  if (path.size() == dir.size() || path[dir.size()] == '/') return dir.size();
  return std::nullopt;
}

// The part of a Linux path below its drive (or a relative path) in DOS form:
// '/' becomes '\\' and each name is seen as DOS sees it.
void append_dos_form(std::string& out, std::string_view linux_rest) {
  while (true) {
    size_t slash = linux_rest.find('/');
    out += linux_name_to_dos(linux_rest.substr(0, slash));
    if (slash == std::string_view::npos) break;
    out += '\\';
    linux_rest.remove_prefix(slash + 1);
  }
}

}  // namespace

std::string join_linux(const std::string& dir, std::string_view name) {
  std::string out = dir;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string normalise_linux_path(std::string_view path, std::string_view base) {
  std::string whole;
  if (path.empty() || path.front() != '/') {
    whole = base;
    whole += '/';
  }
  whole += path;
  std::vector<std::string_view> parts;
  std::string_view rest = whole;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (std::string_view part : parts) {
    out += '/';
    out += part;
  }
  return out.empty() ? "/" : out;
}

const std::string* drive_root(const DosState& dos, char drive) {
  auto it = dos.drives.find(static_cast<char>(std::toupper(static_cast<unsigned char>(drive))));
  return it == dos.drives.end() ? nullptr : &it->second;
}

bool add_drive_mappings(DriveMap& drives, std::string_view mappings, std::string& error) {
  const std::string cwd = process_cwd();
  while (!mappings.empty()) {
    size_t comma = mappings.find(',');
    std::string_view entry = mappings.substr(0, comma);
    mappings = comma == std::string_view::npos ? std::string_view() : mappings.substr(comma + 1);
    if (entry.empty()) continue;  // "C=/," : nothing between the commas
    if (entry.size() < 3 || !std::isalpha(static_cast<unsigned char>(entry[0])) ||
        entry[1] != '=') {
      error = "bad drive mapping \"" + std::string(entry) + "\": expected LETTER=DIRECTORY";
      return false;
    }
    if (entry.find('\0') != std::string_view::npos) {
      error = "bad drive mapping: the directory name holds a NUL byte";
      return false;
    }
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
    std::string dir = normalise_linux_path(entry.substr(2), cwd);
    if (!is_directory(dir)) {
      error = std::string("drive ") + letter + ": directory " + std::string(entry.substr(2)) +
              " does not exist";
      return false;
    }
    drives[letter] = dir;
  }
  return true;
}

std::string Dos::to_dos_path(std::string_view linux_path) const {
  std::string out;
  if (linux_path.empty()) return out;
  const bool relative = linux_path.front() != '/';
  if (relative && impl_->cwd_on_drive) {
    // A relative path stays relative: it names the same file from the
    // current directory, which is the process's own.
    append_dos_form(out, linux_path);
    return out;
  }
  // From a working directory that no drive holds, the DOS current directory
  // is somewhere else: the path is taken from the working directory, so that
  // it cannot name another file of the same name there.
  std::string path = normalise_linux_path(linux_path, relative ? impl_->linux_cwd : "/");
  char best = 0;
  size_t best_length = 0;
  for (const auto& [letter, dir] : impl_->drives) {
    auto length = covered_length(dir, path);
    if (length && (!best || *length > best_length)) {
      best = letter;
      best_length = *length;
    }
  }
  // A path that no drive holds keeps its Linux form from the root of the
  // current drive, where it normally names nothing and fails to open with
  // its own name in the message.
  std::string_view rest = path;
  if (best) {
    rest.remove_prefix(best_length);
    out += best;
    out += ':';
  }
  if (rest.empty() || rest.front() != '/') out += '\\';
  append_dos_form(out, rest);
  // The directory the user named is the one this DOS path means in any
  // case the program spells it.
  const size_t slash = path.find_last_of('/');
  DosPath dir;
  if (best && slash != std::string::npos && parse_dos_path(*impl_, out, dir) && !dir.components.empty()) {
    dir.components.pop_back();
    remember_named_directory(*impl_, dir, path.substr(0, std::max<size_t>(slash, 1)));
  }
  return out;
}

}  // namespace htx::dos
