#include "reader/notes/notes_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace htx::notes {

namespace {

// The DOS layer reads a file without the owner's write bit as read-only
// even for root; a directory is read the same way, so that notes never go
// where the user has made it plain nothing should be written.
bool writable_directory(const std::string& linux_dir) {
  struct stat st;
  if (stat(linux_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return (st.st_mode & S_IWUSR) && access(linux_dir.c_str(), W_OK) == 0;
}

NotesPlace place_in(const dos::Dos& dos, const std::string& linux_dir, std::string directory_file) {
  std::string dos_dir = dos.to_dos_path(linux_dir);
  while (dos_dir.size() > 3 && dos_dir.back() == '\\') dos_dir.pop_back();
  return {dos_dir, linux_dir, std::move(directory_file)};
}

}  // namespace

std::string directory_file_name(std::string_view name) {
  if (name.size() < 3) return std::string(name) + ".DIR";
  return std::string(name.substr(0, name.size() - 3)) + "DIR";
}

namespace {
std::string& run_notes_option() {
  static std::string option;
  return option;
}
}  // namespace

void set_notes_option(std::string_view notes_option) { run_notes_option() = notes_option; }

NotesSettings notes_settings_from_environment() {
  NotesSettings settings;
  settings.notes_option = run_notes_option();
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) settings.xdg_data_home = xdg;
  if (const char* home = std::getenv("HOME")) settings.home = home;
  return settings;
}

NotesPlace find_notes_place(const dos::Dos& dos, std::string_view document,
                            const NotesSettings& settings) {
  const std::string full = dos.full_path(document);
  const size_t slash = full.find_last_of("\\:");
  const std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
  std::string dir = slash == std::string::npos ? "" : full.substr(0, slash + 1);
  const std::string directory_file = directory_file_name(name);
  if (!settings.notes_option.empty())
    return place_in(dos, std::filesystem::absolute(settings.notes_option).lexically_normal().string(),
                    directory_file);
  if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
  const auto linux_dir = dos.find_linux_path(dir.empty() ? "." : dir);
  if (linux_dir && writable_directory(*linux_dir)) return {dir, *linux_dir, directory_file};
  // XDG says a relative XDG_DATA_HOME is to be ignored.
  std::string data_home = settings.xdg_data_home;
  if (data_home.empty() || data_home[0] != '/') data_home = settings.home + "/.local/share";
  // The document's name as it is on disk, as the user knows it.
  const std::string on_disk = std::filesystem::path(dos.linux_form(full)).filename().string();
  return place_in(dos, data_home + "/htx-notes/" + on_disk, directory_file);
}

}  // namespace htx::notes
