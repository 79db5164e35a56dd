#include "tools/export/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace htx::exporting {

namespace {

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(size_t(n));
  }
  return true;
}

}  // namespace

OutputDir::~OutputDir() {
  if (folder_fd_ >= 0) ::close(folder_fd_);
  if (dir_fd_ >= 0) ::close(dir_fd_);
}

bool OutputDir::open(const std::string& path, std::string& error) {
  path_ = path;
  if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
    error = "cannot make " + path + ": " + std::strerror(errno);
    return false;
  }
  dir_fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd_ < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

int OutputDir::folder_for(std::string_view name, std::string& file) {
  const size_t slash = name.find('/');
  file = std::string(name.substr(slash == std::string_view::npos ? 0 : slash + 1));
  if (slash == std::string_view::npos) return dir_fd_;
  const std::string folder(name.substr(0, slash));
  if (folder == folder_ && folder_fd_ >= 0) return folder_fd_;
  if (folder_fd_ >= 0) ::close(folder_fd_);
  folder_fd_ = -1;
  folder_ = folder;
  const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  if (::mkdirat(dir_fd_, folder.c_str(), 0777) == 0 || errno == EEXIST) {
    folder_fd_ = ::openat(dir_fd_, folder.c_str(), flags);
    // Something else at the folder's name (a file, a symbolic link) is
    // removed, never followed, and the folder made in its place.
    if (folder_fd_ < 0 && (errno == ENOTDIR || errno == ELOOP) && ::unlinkat(dir_fd_, folder.c_str(), 0) == 0 &&
        ::mkdirat(dir_fd_, folder.c_str(), 0777) == 0)
      folder_fd_ = ::openat(dir_fd_, folder.c_str(), flags);
  }
  if (folder_fd_ < 0) error_ = "cannot make " + path_ + "/" + folder + ": " + std::strerror(errno);
  return folder_fd_;
}

bool OutputDir::write(std::string_view name, std::string_view contents) {
  std::string file;
  const int dir = folder_for(name, file);
  if (dir < 0) return false;
  // The message names the page as the user sees it, built only when needed.
  auto fail = [&](int error) {
    error_ = "cannot write " + path_ + "/" + std::string(name) + ": " + std::strerror(error);
    return false;
  };
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::openat(dir, file.c_str(), flags, 0666);
  // A symbolic link at the page's name is removed, never followed, and the
  // page made afresh in its place.
  if (fd < 0 && errno == ELOOP && ::unlinkat(dir, file.c_str(), 0) == 0)
    fd = ::openat(dir, file.c_str(), flags | O_EXCL, 0666);
  if (fd < 0) return fail(errno);
  const bool written = write_all(fd, contents);
  const int write_error = errno;
  if (!written) {
    ::close(fd);
    return fail(write_error);
  }
  if (::close(fd) != 0) return fail(errno);
  bytes_ += contents.size();
  return true;
}

std::string card_file_name(int topic, int card_index, std::string_view extension) {
  std::string name = "topic-" + std::to_string(topic) + "/card-" + std::to_string(card_index + 1) + ".";
  name += extension;
  return name;
}

std::string page_name(int topic, int card_index) { return card_file_name(topic, card_index, "html"); }

}  // namespace htx::exporting
