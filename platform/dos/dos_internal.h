// What the parts of the DOS layer share: the state behind Dos, a DOS path
// taken apart, and the helpers that turn it into Linux names. Only the DOS
// layer's own files include this.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/read_ahead.h"

namespace htx::dos {

// The state behind Dos; the helpers below work on it.
struct DosState {
  DriveMap drives;  // letter -> Linux directory, normalised, no trailing '/'
  char current_drive = 'C';
  // Per drive: the current directory below its root, as names on disk.
  std::map<char, std::vector<std::string>> current_dirs;
  // The process's working directory, and whether a drive holds it: when
  // none does, no DOS directory is the same place, and a relative Linux
  // path has to be taken from here instead.
  std::string linux_cwd = "/";
  bool cwd_on_drive = true;
  std::vector<int> open_files;  // index + kFirstHandle -> descriptor, -1 free
  // By the same index: where a regular file is read and written next (at
  // that offset, pread and pwrite: a seek is only remembered, so reading a
  // piece of a document is one system call), or -1 for a character device,
  // which reads and writes where it stands.
  std::vector<int64_t> positions;
  // By the same index: what a regular file opened for reading has read
  // ahead, once asked to (null for other handles).
  std::vector<std::unique_ptr<ReadAhead>> read_ahead;
  // Writes through DOS and programs run so far: anything read ahead before
  // the latest of them may be out of date.
  uint64_t changes = 0;
  // Bytes writes may still store before they fail as on a full disk (tests).
  std::optional<uint32_t> write_budget;
  // Directories already found, by the drive's root and the DOS components
  // leading to them as written ("/\WORK\MAIN"): a program names its
  // files in upper case, and finding each directory of such a path again
  // would read every directory above it. One gone since is found afresh.
  mutable std::map<std::string, std::string> found_directories;
  // Directories a user named by their Linux path (the document on the
  // command line), the same way but with the components in one case: the
  // program spells such a path in capitals, and it still means the
  // directory the user named, with no directory above it read to find it.
  mutable std::map<std::string, std::string> named_directories;
};

struct Dos::Impl : DosState {};

// DOS gives handles 0 to 4 to the standard devices; files start at 5.
constexpr int kFirstHandle = 5;

// A DOS path resolved against the current drive and directory: the drive
// and the components from its root, with "." and ".." applied (".." at the
// root stays at the root, as DOS does).
struct DosPath {
  char drive = 'C';
  std::vector<std::string> components;
};

// False for a path DOS could not name: a NUL byte or a drive that is not a
// letter. The drive need not be mapped.
bool parse_dos_path(const DosState& dos, std::string_view dos_path, DosPath& out);

// The Linux directory of a mapped drive.
const std::string* drive_root(const DosState& dos, char drive);

// "dir" + "/" + "name" without doubling the root's slash.
std::string join_linux(const std::string& dir, std::string_view name);

// Lexically normalised absolute Linux path ("//" collapsed, "." and ".."
// applied); a relative one is taken from `base`.
std::string normalise_linux_path(std::string_view path, std::string_view base);

// A DOS name in code page 437 as a Linux name: bytes from 80h on become
// their characters in UTF-8, the rest stay as they are.
std::string dos_name_to_linux(std::string_view dos_name);
// A Linux name as DOS sees it: code page 437 when it is UTF-8 and every
// character has a byte there, else the same bytes.
std::string linux_name_to_dos(std::string_view linux_name);
// A code page 437 byte in lower case: ASCII letters and the accented letters
// the code page has in both cases; every other byte is itself.
char fold_dos_char(char c);

// Case-insensitive comparison of a DOS name with a name on disk, the disk
// name taken in its DOS form and also byte for byte ("NAME." names the file
// "NAME", as on DOS).
bool dos_name_matches(std::string_view dos_name, std::string_view disk_name);

// A directory on disk (symbolic links followed).
bool is_directory(const std::string& path);

// Remembers that the DOS directory `dir` (its drive mapped) is the Linux
// directory `linux_dir`, whatever case a later path spells it in.
void remember_named_directory(const DosState& dos, const DosPath& dir, const std::string& linux_dir);

// The existing name in `dir` that a DOS component names: exact first, then
// case-insensitively, the first in byte order.
std::optional<std::string> find_in_directory(const std::string& dir, std::string_view component);

// The Linux path of the first `count` components, each found on disk;
// `names` (when given) receives the names on disk in their DOS form.
std::optional<std::string> find_components(const DosState& dos, const DosPath& path,
                                           size_t count, std::vector<std::string>* names = nullptr);

// DOS attributes of a Linux file, or nothing when it is neither a directory
// nor a file (sockets, pipes and devices are not files to DOS).
std::optional<uint8_t> linux_attributes(const std::string& linux_path, uint32_t* size = nullptr);

}  // namespace htx::dos
