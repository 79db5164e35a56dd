// DOS paths taken apart: drive, current directory, "." and "..", and the
// full path DOS reports for them.
#include <cctype>

#include "platform/dos/dos_internal.h"

namespace htx::dos {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool parse_dos_path(const DosState& dos, std::string_view dos_path, DosPath& out) {
  if (dos_path.find('\0') != std::string_view::npos) return false;
  // Clears whatever a reused `out` held; a bad drive letter below still leaves it overwritten.
  out = DosPath{};
  out.drive = dos.current_drive;
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    unsigned char letter = static_cast<unsigned char>(dos_path[0]);
    if (!std::isalpha(letter)) return false;
    out.drive = static_cast<char>(std::toupper(letter));
    dos_path.remove_prefix(2);
  }
  // With no leading separator the path starts in the named drive's own current directory: if D: is
  // in \WORK, "D:A.TXT" gives WORK, A.TXT, but "D:\A.TXT" just A.TXT. A drive without an entry
  // starts at its root.
  if (dos_path.empty() || !is_separator(dos_path.front())) {
    auto it = dos.current_dirs.find(out.drive);
    if (it != dos.current_dirs.end()) out.components = it->second;
  }
  while (!dos_path.empty()) {
    size_t end = 0;
    while (end < dos_path.size() && !is_separator(dos_path[end])) ++end;
    std::string_view part = dos_path.substr(0, end);
    // Takes the separator too, except after the last part, where end + 1 would run past the view.
    dos_path.remove_prefix(end < dos_path.size() ? end + 1 : end);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // DOS stops at the root: nothing above a drive can be named.
      if (!out.components.empty()) out.components.pop_back();
      continue;
    }
    out.components.emplace_back(part);
  }
  return true;
}

// Works on the text alone, without looking at the disk; an unparsable path gives an empty string.
std::string Dos::full_path(std::string_view dos_path) const {
  DosPath path;
  if (!parse_dos_path(*impl_, dos_path, path)) return "";
  std::string out;
  out += path.drive;
  out += ':';
  // Only the root ends in a backslash: "C:\", but "C:\WORK".
  if (path.components.empty()) return out + '\\';
  for (const std::string& part : path.components) {
    out += '\\';
    out += part;
  }
  return out;
}

}  // namespace htx::dos
