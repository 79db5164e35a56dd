// DOS as the engine sees it, on a Linux file system: drive letters mapped to
// directories, backslash paths, 8.3 names found whatever their case on disk,
// find-first, the current drive and directory, the environment and running
// programs. Every path handed in or out here is a DOS path; Linux paths exist
// only inside this module and at the program's edge (to_dos_path).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace htx::pc {
struct Machine;
}

namespace htx::dos {

// Drive letter (upper case) -> Linux directory.
using DriveMap = std::map<char, std::string>;

// Adds "C=/dir" or a comma-separated list "C=/,D=/media/cd" to the map; a
// later mapping of a letter replaces an earlier one. False with a one-line
// reason in `error` for a malformed entry or a directory that does not exist.
bool add_drive_mappings(DriveMap& drives, std::string_view mappings, std::string& error);

// DOS file attributes.
constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;

// DOS open modes.
enum class OpenMode { read, update, create };

struct FoundFile {
  // The name on disk (no directory) as DOS sees it: in code page 437 when
  // it is UTF-8 made only of characters the code page has, else its bytes.
  std::string name;
  uint8_t attributes;
  uint32_t size;
};

class Dos {
 public:
  // An empty map gets the default C: = "/". `linux_cwd` is the process's
  // working directory; the current drive and directory are derived from it.
  Dos(DriveMap drives, std::string linux_cwd);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // A Linux path typed by a user, in DOS form: '/' -> '\', an absolute path
  // gets the letter of the mapped drive holding it (longest match); one that
  // no drive holds keeps its rooted form without a letter ("\etc\x"), and
  // a relative one stays relative (taken from the working directory first
  // when no drive holds that). Each name is in code page 437 when it is
  // UTF-8 made only of characters the code page has, else as typed.
  std::string to_dos_path(std::string_view linux_path) const;
  // The existing Linux file a DOS path names (each component exact first,
  // then case-insensitively, first in byte order), if there is one.
  std::optional<std::string> find_linux_path(std::string_view dos_path) const;
  // A DOS path as a Linux user knows the file: the mapped directory and
  // each name as it is on disk, names that are not there as written (in
  // UTF-8). A relative path that lies below the working directory stays
  // relative; a path on a drive that is not mapped comes back unchanged.
  std::string linux_form(std::string_view dos_path) const;
  // Where a file created under this DOS name goes: an existing name that
  // matches case-insensitively, else the name as written. Nothing for a name
  // DOS could not create (wildcards) or a directory that does not exist.
  std::optional<std::string> linux_path_for_create(std::string_view dos_path) const;

  // A file or a directory (the DOS existence test).
  bool exists(std::string_view dos_path) const;
  std::optional<uint8_t> attributes(std::string_view dos_path) const;

  // Handles are small numbers from 5 up, as DOS gives; -1 on failure. Only
  // files (and character devices) open; a read-only file opens for reading
  // only, as on DOS.
  int open(std::string_view dos_path, OpenMode mode);
  void close(int handle);
  int32_t length(int handle) const;                  // -1: invalid handle
  bool seek(int handle, int32_t offset, bool from_end);
  // Bytes read (fewer at the end of the file), or -1.
  int32_t read(int handle, void* buffer, uint16_t count);
  // Reads a regular file opened for reading ahead from now on, in windows
  // of its bytes (platform/dos/read_ahead.h), for a file that nothing but
  // this program and the programs it runs changes while it is open: a
  // document being read. Other handles are left as they are.
  void read_ahead(int handle);
  // Bytes written (fewer when the disk is full), or -1. A count of 0 sets
  // the file's length to the current position, as on DOS.
  int32_t write(int handle, const void* buffer, uint16_t count);
  // 0: removed; else the DOS error: 2 file not found, 5 access denied (a
  // directory or a read-only file).
  int remove(std::string_view dos_path);
  int open_handle_count() const;
  // Moves a file to another name in the same or another directory of the
  // same disk, replacing a file already there in one step (so a reader of
  // the new name sees the old file or the new, never half of one). The
  // target is an existing name that matches case-insensitively, else the
  // name as written. 0, or the DOS error: 2 not found, 5 access denied.
  int rename(std::string_view from_dos_path, std::string_view to_dos_path);

  // For tests: every write from now on stores at most `bytes` more bytes in
  // all and then fails short, as a full disk does; nothing: no limit.
  void limit_writes(std::optional<uint32_t> bytes);

  // Find-first/find-next as one list, in byte order of the names. The
  // pattern is a DOS path whose last component may hold * and ?
  // (platform/dos/wildcard.h). Directories come only when `attributes` has
  // kAttrDirectory, and then "." and ".." too outside a drive's root.
  std::vector<FoundFile> find_all(std::string_view pattern, uint8_t attributes) const;

  char current_drive() const;  // 'C'
  bool set_current_drive(char letter);
  std::string current_directory(char letter) const;  // "\DOCS", "\" at the root
  bool change_directory(std::string_view dos_path);
  // Drive, root-based directory, "." and ".." resolved: "C:\DOCS\MANUAL.HTX".
  // Names keep the case they are given in; "" for a path DOS cannot name.
  std::string full_path(std::string_view dos_path) const;

  std::optional<std::string> getenv(std::string_view name) const;
  // COMSPEC, else the user's shell ($SHELL, else /bin/sh) in DOS form.
  std::string comspec() const;

  // Run a program with an argument list (no shell) or a command line through
  // the command interpreter (an empty line starts the interpreter itself, a
  // DOS shell). The machine's host hands the terminal over before and takes
  // it back after (no machine: nothing is handed over). The program starts in
  // the current drive's current directory. Result: the exit status (128 +
  // the signal for a program killed by one), or -1 when the program could
  // not be started.
  int run_program(pc::Machine* machine, std::string_view dos_path,
                  const std::vector<std::string>& args);
  int run_command_line(pc::Machine* machine, std::string_view command_line);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace htx::dos
