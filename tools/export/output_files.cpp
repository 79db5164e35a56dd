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

bool OutputDir::write(std::string_view name, std::string_view contents) {
  const std::string file(name);
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::openat(dir_fd_, file.c_str(), flags, 0666);
  // A symbolic link at the page's name is removed, never followed, and the
  // page made afresh in its place.
  if (fd < 0 && errno == ELOOP && ::unlinkat(dir_fd_, file.c_str(), 0) == 0)
    fd = ::openat(dir_fd_, file.c_str(), flags | O_EXCL, 0666);
  if (fd < 0) {
    error_ = "cannot write " + path_ + "/" + file + ": " + std::strerror(errno);
    return false;
  }
  const bool written = write_all(fd, contents);
  const int saved = errno;
  if (::close(fd) != 0 || !written) {
    error_ = "cannot write " + path_ + "/" + file + ": " + std::strerror(written ? errno : saved);
    return false;
  }
  bytes_ += contents.size();
  return true;
}

std::string page_name(int topic, int card_index) {
  return "card-" + std::to_string(topic) + "-" + std::to_string(card_index + 1) + ".html";
}

}  // namespace htx::exporting
