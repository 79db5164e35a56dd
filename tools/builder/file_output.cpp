#include "tools/builder/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace htx::build {

namespace {

bool failed(std::string& why, int fd) {
  why = std::strerror(errno);
  if (fd >= 0) close(fd);
  return false;
}

mode_t allowed_by_umask(mode_t mode) {
  const mode_t mask = umask(0);
  umask(mask);
  return mode & ~mask;
}

}  // namespace

bool write_whole_file(const std::string& path, const void* data, size_t size, bool executable, std::string& why) {
  const mode_t mode = executable ? 0777 : 0666;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return failed(why, fd);
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return failed(why, fd);
    }
    p += n;
    left -= size_t(n);
  }
  // A file that was already there keeps its old mode through O_CREAT; a
  // program written over one must still be able to run.
  if (executable && fchmod(fd, allowed_by_umask(mode)) != 0) return failed(why, fd);
  if (close(fd) != 0) return failed(why, -1);
  return true;
}

bool read_whole_file(const std::string& path, std::string& contents, std::string& why) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failed(why, fd);
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return failed(why, fd);
  }
  contents.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(why, fd);
    if (n == 0) break;
    contents.append(buffer, size_t(n));
  }
  close(fd);
  return true;
}

}  // namespace htx::build
