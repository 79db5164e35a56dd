// The current drive and the current directory of every drive. They start
// from the process's working directory and change only inside this
// program: the process's own working directory is never moved.
#include <unistd.h>

#include <cctype>

#include "platform/dos/dos_internal.h"

namespace htx::dos {

Dos::Dos(DriveMap drives, std::string linux_cwd) : impl_(new Impl) {
  for (auto& [letter, dir] : drives) {
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    impl_->drives[upper] = normalise_linux_path(dir, "/");
  }
  if (impl_->drives.empty()) impl_->drives.try_emplace('C', "/");
  impl_->current_drive = impl_->drives.count('C') ? 'C' : impl_->drives.begin()->first;

  // The working directory is on the drive whose directory holds most of it.
  std::string cwd = normalise_linux_path(linux_cwd, "/");
  size_t best_length = 0;
  bool found = false;
  for (const auto& [letter, dir] : impl_->drives) {
    size_t length = dir == "/" ? 0 : dir.size();
    bool holds = dir == "/" || (cwd.compare(0, dir.size(), dir) == 0 &&
                                (cwd.size() == dir.size() || cwd[dir.size()] == '/'));
    if (holds && (!found || length > best_length)) {
      found = true;
      best_length = length;
      impl_->current_drive = letter;
    }
  }
  impl_->linux_cwd = cwd;
  impl_->cwd_on_drive = found;
  if (found) {
    std::vector<std::string>& parts = impl_->current_dirs[impl_->current_drive];
    std::string_view rest = std::string_view(cwd).substr(best_length);
    while (!rest.empty()) {
      size_t slash = rest.find('/');
      if (slash != 0) parts.push_back(linux_name_to_dos(rest.substr(0, slash)));
      if (slash == std::string_view::npos) break;
      rest.remove_prefix(slash + 1);
    }
  }
}

Dos::~Dos() {
  for (int fd : impl_->open_files)
    if (fd >= 0) ::close(fd);
  delete impl_;
}

char Dos::current_drive() const { return impl_->current_drive; }

bool Dos::set_current_drive(char letter) {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (!impl_->drives.count(upper)) return false;
  impl_->current_drive = upper;
  return true;
}

std::string Dos::current_directory(char letter) const {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string out;
  auto it = impl_->current_dirs.find(upper);
  if (it != impl_->current_dirs.end()) {
    for (const std::string& part : it->second) {
      out += '\\';
      out += part;
    }
  }
  return out.empty() ? "\\" : out;
}

bool Dos::change_directory(std::string_view dos_path) {
  DosPath path;
  if (!parse_dos_path(*impl_, dos_path, path)) return false;
  std::vector<std::string> names;
  auto linux_path = find_components(*impl_, path, path.components.size(), &names);
  if (!linux_path) return false;
  auto attributes = linux_attributes(*linux_path);
  if (!attributes || !(*attributes & kAttrDirectory)) return false;
  impl_->current_dirs[path.drive] = std::move(names);
  return true;
}

}  // namespace htx::dos
