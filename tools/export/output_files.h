// Where an export writes: a directory of its own, files named from card
// numbers only (never from the document's strings), each created afresh. A
// symbolic link planted at a page's name is replaced, never followed, so an
// export cannot be made to write over a file elsewhere. A write that fails
// (a full disk) is reported and ends the export with status 1.
#pragma once

#include <string>
#include <string_view>

namespace htx::exporting {

class OutputDir {
 public:
  // Creates the directory when it is missing; false with the reason.
  bool open(const std::string& path, std::string& error);
  // Writes `name` (a plain file name, no directory part) with `contents`;
  // false with the reason in error().
  bool write(std::string_view name, std::string_view contents);
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  // Bytes written so far.
  size_t bytes_written() const { return bytes_; }

 private:
  std::string path_;
  std::string error_;
  int dir_fd_ = -1;
  size_t bytes_ = 0;

 public:
  OutputDir() = default;
  OutputDir(const OutputDir&) = delete;
  OutputDir& operator=(const OutputDir&) = delete;
  ~OutputDir();
};

// The page of a card: "card-12-3.html", the card counted from 1 as the
// reader's command line counts it.
std::string page_name(int topic, int card_index);

}  // namespace htx::exporting
