// A unique directory under the system's temporary directory that lives as
// long as the object: tests build their files in it and it is removed, with
// everything in it, when the test ends.
#pragma once

#include <string>
#include <string_view>

namespace htx::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory's Linux path, without a trailing slash.
  const std::string& path() const { return path_; }
  // path() + "/" + relative.
  std::string file(std::string_view relative) const;

  // Writes a file (parents created as needed); returns its full path.
  std::string write(std::string_view relative, std::string_view contents) const;
  // Creates a directory (parents too); returns its full path.
  std::string make_dir(std::string_view relative) const;
  // The whole contents of a file, or "" when it cannot be read.
  std::string read(std::string_view relative) const;
  bool exists(std::string_view relative) const;

 private:
  std::string path_;
};

}  // namespace htx::test
