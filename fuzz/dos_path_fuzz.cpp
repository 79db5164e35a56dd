// DOS path bytes of any kind through translation and lookup: nothing may
// crash, and no Linux path handed back may lie outside the directories the
// drives are mapped to, however many ".." a path climbs.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Tree {
  htx::test::TempDir temp;
  const std::string& root = temp.path();
  std::string drive_c;
  std::string drive_d;

  Tree() {
    drive_c = root + "/c";
    drive_d = root + "/c/cd";  // one drive inside another
    for (const char* dir : {"/c/Docs/Sub", "/c/cd/Books", "/outside"}) fs::create_directories(root + dir);
    for (const char* file : {"/c/manual.htx", "/c/Manual.HTX", "/c/Docs/intro.htx",
                             "/c/Docs/café.htx", "/c/cd/Books/vol1.htx", "/outside/secret.txt"})
      std::ofstream(root + file) << "x";
  }
};

Tree& tree() {
  static Tree t;
  return t;
}

bool inside(const std::string& dir, const std::string& path) {
  if (path.compare(0, dir.size(), dir) != 0) return false;
  if (path.size() != dir.size() && path[dir.size()] != '/') return false;
  // No component may climb back out.
  for (size_t at = dir.size(); at < path.size();) {
    size_t next = path.find('/', at + 1);
    std::string_view part = std::string_view(path).substr(at + 1, next - at - 1);
    if (part == ".." || part == "." || part.empty()) return false;
    if (next == std::string::npos) break;
    at = next;
  }
  return true;
}

void check(const std::optional<std::string>& linux_path) {
  if (!linux_path) return;
  const Tree& t = tree();
  if (!inside(t.drive_c, *linux_path) && !inside(t.drive_d, *linux_path)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Tree& t = tree();
  std::string_view path(reinterpret_cast<const char*>(data), size);
  htx::dos::Dos dos({{'C', t.drive_c}, {'D', t.drive_d}}, t.drive_c + "/Docs");

  check(dos.find_linux_path(path));
  check(dos.linux_path_for_create(path));
  (void)dos.attributes(path);
  for (const auto& found : dos.find_all(path, htx::dos::kAttrDirectory))
    if (found.name.find('/') != std::string::npos) __builtin_trap();
  std::string full = dos.full_path(path);
  if (!full.empty() && (full.size() < 3 || full[1] != ':' || full[2] != '\\')) __builtin_trap();
  check(dos.find_linux_path(full));
  (void)dos.to_dos_path(path);
  // The name a message shows lies on a mapped drive too, or is relative; a
  // path DOS cannot name comes back as it was.
  const std::string shown = dos.linux_form(path);
  if (shown != path && !shown.empty() && shown[0] == '/' && !inside(t.drive_c, shown) && !inside(t.drive_d, shown))
    __builtin_trap();

  // The same path again from wherever it leads as a directory.
  if (dos.change_directory(path)) {
    check(dos.find_linux_path("."));
    check(dos.find_linux_path(".."));
    check(dos.linux_path_for_create("..\\..\\NEW.TXT"));
  }
  return 0;
}
