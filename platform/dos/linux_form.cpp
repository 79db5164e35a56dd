// DOS paths shown to a Linux user: messages name a file by the path the
// user can type in a shell, not by the DOS form the drive map gives it.
#include "platform/dos/dos_internal.h"

namespace htx::dos {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_relative(std::string_view dos_path) {
  const bool drive = dos_path.size() >= 2 && dos_path[1] == ':';
  if (drive) return false;
  return dos_path.empty() || !is_separator(dos_path.front());
}

}  // namespace

std::string Dos::linux_form(std::string_view dos_path) const {
  DosPath path;
  if (dos_path.empty() || !parse_dos_path(*impl_, dos_path, path)) return std::string(dos_path);
  const std::string* root = drive_root(*impl_, path.drive);
  if (!root) return std::string(dos_path);
  std::string out = *root;
  bool on_disk = true;
  for (const std::string& part : path.components) {
    // Below a name that is not there nothing is: the rest is shown as written.
    std::optional<std::string> found = on_disk ? find_in_directory(out, part) : std::nullopt;
    on_disk = found.has_value();
    out = join_linux(out, found ? *found : dos_name_to_linux(part));
  }
  if (is_relative(dos_path) && impl_->cwd_on_drive) {
    const std::string& cwd = impl_->linux_cwd;
    const std::string prefix = cwd == "/" ? cwd : cwd + "/";
    if (out.compare(0, prefix.size(), prefix) == 0 && out.size() > prefix.size()) return out.substr(prefix.size());
  }
  return out;
}

}  // namespace htx::dos
