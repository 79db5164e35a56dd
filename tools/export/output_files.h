// Where an export writes: a directory of its own with a folder per topic,
// files named from card numbers only (never from the document's strings),
// each created afresh. A symbolic link planted at a page's or a folder's
// name is replaced, never followed, so an export cannot be made to write
// over a file elsewhere. A write that fails (a full disk) is reported and
// ends the export with status 1.
#pragma once

#include <string>
#include <string_view>

namespace htx::exporting {

class OutputDir {
 public:
  // Creates the directory when it is missing; false with the reason.
  bool open(const std::string& path, std::string& error);
  // Writes `name` (a file name, or "FOLDER/NAME" one folder down, the
  // folder made when it is missing) with `contents`; false with the reason
  // in error().
  bool write(std::string_view name, std::string_view contents);
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  // Bytes written so far.
  size_t bytes_written() const { return bytes_; }

 private:
  // The folder `name` is written in, opened (and made) when it is not the
  // one the last page went to: pages come topic by topic.
  int folder_for(std::string_view name, std::string& file);

  std::string path_;
  std::string error_;
  int dir_fd_ = -1;
  std::string folder_;
  int folder_fd_ = -1;
  size_t bytes_ = 0;

 public:
  OutputDir() = default;
  OutputDir(const OutputDir&) = delete;
  OutputDir& operator=(const OutputDir&) = delete;
  ~OutputDir();
};

// The page of a card: "topic-12/card-3.html", the card counted from 1 as
// the reader's command line counts it. A topic's cards share a folder: a
// document of thousands of cards would otherwise make one directory that
// file managers and the file system itself slow down on.
std::string page_name(int topic, int card_index);
// The same place with another ending: "topic-12/card-3.png".
std::string card_file_name(int topic, int card_index, std::string_view extension);
// What a page in a topic's folder puts in its head so that its links, like
// every other page's, are written from the site's top.
inline constexpr const char* kTopicFolderBase = "<base href=\"../\">\n";

}  // namespace htx::exporting
