// Files opened through DOS: small handle numbers over Linux descriptors.
// Only regular files and character devices open; a directory, pipe or
// socket is not a file to DOS (and opening a pipe could wait for ever).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>

#include "platform/dos/dos_internal.h"

namespace htx::dos {

namespace {

// DOS error codes returned by remove.
constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;

int descriptor(const DosState& dos, int handle) {
  int index = handle - kFirstHandle;
  if (index < 0 || index >= static_cast<int>(dos.open_files.size())) return -1;
  return dos.open_files[index];
}

int64_t& position_of(DosState& dos, int handle) { return dos.positions[handle - kFirstHandle]; }

// Moves a regular file's position on by what a read or write did (a
// failed one leaves it where it was).
void advance(DosState& dos, int handle, int32_t done) {
  int64_t& at = position_of(dos, handle);
  if (at >= 0 && done > 0) at += done;
}

bool read_only_file(const std::string& linux_path) {
  struct stat st;
  return stat(linux_path.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

}  // namespace

int Dos::open(std::string_view dos_path, OpenMode mode) {
  std::optional<std::string> linux_path = mode == OpenMode::create
                                              ? linux_path_for_create(dos_path)
                                              : find_linux_path(dos_path);
  if (!linux_path) return -1;
  // DOS keeps a read-only file from being written, whoever asks.
  if (mode != OpenMode::read && read_only_file(*linux_path)) return -1;
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  switch (mode) {
    case OpenMode::read: flags |= O_RDONLY; break;
    case OpenMode::update: flags |= O_RDWR; break;
    case OpenMode::create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
  }
  int fd = ::open(linux_path->c_str(), flags, 0666);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
    ::close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto& files = impl_->open_files;
  size_t i = 0;
  while (i < files.size() && files[i] >= 0) ++i;
  if (i == files.size()) {
    files.push_back(-1);
    impl_->positions.push_back(-1);
    impl_->read_ahead.emplace_back();
  }
  files[i] = fd;
  impl_->positions[i] = S_ISREG(st.st_mode) ? 0 : -1;
  return static_cast<int>(i) + kFirstHandle;
}

void Dos::read_ahead(int handle) {
  const int fd = descriptor(*impl_, handle);
  if (fd < 0 || position_of(*impl_, handle) < 0 || (fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY) return;
  auto& ahead = impl_->read_ahead[handle - kFirstHandle];
  if (!ahead) ahead = std::make_unique<ReadAhead>();
}

void Dos::close(int handle) {
  int fd = descriptor(*impl_, handle);
  if (fd < 0) return;
  ::close(fd);
  impl_->open_files[handle - kFirstHandle] = -1;
  impl_->read_ahead[handle - kFirstHandle].reset();
}

int32_t Dos::length(int handle) const {
  int fd = descriptor(*impl_, handle);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return -1;
  return st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
}

bool Dos::seek(int handle, int32_t offset, bool from_end) {
  int fd = descriptor(*impl_, handle);
  if (fd < 0 || (!from_end && offset < 0)) return false;
  int64_t& at = position_of(*impl_, handle);
  // A regular file is read and written at the position kept here, so a
  // seek from the start is only remembered: reading a card is then one
  // system call, not two.
  if (!from_end && at >= 0) {
    at = offset;
    return true;
  }
  const off_t now = lseek(fd, offset, from_end ? SEEK_END : SEEK_SET);
  if (at >= 0 && now >= 0) at = now;
  return now >= 0;
}

namespace {

// `at`: where a regular file is read, or -1 for a device, which gives
// what it has from where it stands.
int32_t read_descriptor(int fd, void* buffer, uint16_t count, int64_t at) {
  if (fd < 0) return -1;
  // A file gives all it has up to count; a device gives what it has now.
  if (at >= 0) return read_at(fd, static_cast<char*>(buffer), count, at);
  for (;;) {
    const ssize_t got = ::read(fd, buffer, count);
    if (got < 0 && errno == EINTR) continue;
    return got < 0 ? -1 : static_cast<int32_t>(got);
  }
}

// `budget`: bytes writes may still store before they fail as on a full
// disk (tests set it).
// `at` as for reading.
int32_t write_descriptor(int fd, const void* buffer, uint16_t count, int64_t at, std::optional<uint32_t>& budget) {
  if (fd < 0) return -1;
  if (count == 0) {
    // DOS: writing nothing sets the file's length to the current position.
    if (at >= 0 && ftruncate(fd, off_t(at)) != 0) return -1;
    return 0;
  }
  const auto* bytes = static_cast<const char*>(buffer);
  if (budget) {
    if (*budget == 0) return -1;
    if (count > *budget) count = static_cast<uint16_t>(*budget);
  }
  int32_t done = 0;
  // As much as fits: a full disk (or a file-size limit) stops it short,
  // which the caller sees as fewer bytes than it asked for.
  while (done < count) {
    ssize_t put = at >= 0 ? ::pwrite(fd, bytes + done, count - done, off_t(at + done))
                          : ::write(fd, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return done > 0 ? done : -1;
    done += static_cast<int32_t>(put);
  }
  if (budget) *budget -= static_cast<uint32_t>(done);
  return done;
}

}  // namespace

int32_t Dos::read(int handle, void* buffer, uint16_t count) {
  const int fd = descriptor(*impl_, handle);
  if (fd < 0) return -1;
  const int64_t at = position_of(*impl_, handle);
  ReadAhead* ahead = impl_->read_ahead[handle - kFirstHandle].get();
  const int32_t done = ahead && at >= 0 ? ahead->read(fd, at, buffer, count, impl_->changes)
                                        : read_descriptor(fd, buffer, count, at);
  advance(*impl_, handle, done);
  return done;
}

int32_t Dos::write(int handle, const void* buffer, uint16_t count) {
  ++impl_->changes;
  const int fd = descriptor(*impl_, handle);
  const int32_t done =
      write_descriptor(fd, buffer, count, fd >= 0 ? position_of(*impl_, handle) : -1, impl_->write_budget);
  if (fd >= 0) advance(*impl_, handle, done);
  return done;
}

void Dos::limit_writes(std::optional<uint32_t> bytes) { impl_->write_budget = bytes; }

int Dos::rename(std::string_view from_dos_path, std::string_view to_dos_path) {
  auto from = find_linux_path(from_dos_path);
  if (!from) return kFileNotFound;
  auto to = linux_path_for_create(to_dos_path);
  if (!to) return kAccessDenied;
  auto attributes = linux_attributes(*to);
  if (attributes && (*attributes & (kAttrDirectory | kAttrReadOnly))) return kAccessDenied;
  if (::rename(from->c_str(), to->c_str()) != 0) return errno == ENOENT ? kFileNotFound : kAccessDenied;
  return 0;
}

int Dos::remove(std::string_view dos_path) {
  auto linux_path = find_linux_path(dos_path);
  if (!linux_path) return kFileNotFound;
  auto attributes = linux_attributes(*linux_path);
  if (!attributes) return kFileNotFound;
  if (*attributes & (kAttrDirectory | kAttrReadOnly)) return kAccessDenied;
  if (unlink(linux_path->c_str()) != 0) return errno == ENOENT ? kFileNotFound : kAccessDenied;
  return 0;
}

int Dos::open_handle_count() const {
  int count = 0;
  for (int fd : impl_->open_files)
    if (fd >= 0) ++count;
  return count;
}

}  // namespace htx::dos
