#include "platform/dos/read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace htx::dos {

int32_t read_at(int fd, char* into, uint32_t count, int64_t at) {
  uint32_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(fd, into + done, count - done, off_t(at + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return done > 0 ? int32_t(done) : -1;
    if (got == 0) break;
    done += uint32_t(got);
  }
  return int32_t(done);
}

int32_t ReadAhead::read(int fd, int64_t at, void* buffer, uint32_t count, uint64_t changes) {
  char* const into = static_cast<char*>(buffer);
  if (count == 0 || count > kLargestServed) return read_at(fd, into, count, at);
  // A piece that reaches past the window (past the file's end, where the
  // window ended short) is read afresh: the file may have grown since.
  const bool inside = held_ && changes == changes_ && at >= start_ && at - start_ + count <= length_;
  if (!inside) {
    if (!bytes_) bytes_ = std::make_unique<char[]>(kWindowBytes);
    held_ = false;
    const int32_t got = read_at(fd, bytes_.get(), kWindowBytes, at);
    if (got < 0) return -1;
    start_ = at;
    length_ = uint32_t(got);
    changes_ = changes;
    held_ = true;
  }
  const int64_t offset = at - start_;
  const uint32_t there = offset >= length_ ? 0 : std::min<uint32_t>(count, length_ - uint32_t(offset));
  std::memcpy(into, bytes_.get() + offset, there);
  return int32_t(there);
}

}  // namespace htx::dos
