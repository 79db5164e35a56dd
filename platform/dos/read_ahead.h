// Bytes of a document's file, read ahead of where the program reads: a
// document is read in small pieces (a card's record, then each of its
// sections), and a window of the file serves many of them with one system
// call. Only files that nothing else changes while they are open are read
// so (a project's files, which the authoring tool rewrites while the
// simulator shows them, are not). Even then a window is trusted only while
// nothing this process does could have changed the file: every write
// through DOS and every program run makes all windows stale
// (DosState::changes counts them).
#pragma once

#include <cstdint>
#include <memory>

namespace htx::dos {

// All a regular file holds from offset `at`, up to `count` bytes (fewer
// only at its end); -1 when nothing could be read.
int32_t read_at(int fd, char* into, uint32_t count, int64_t at);

class ReadAhead {
 public:
  // Reads bigger than this go straight to the caller's buffer: a window
  // would only copy them twice.
  static constexpr uint32_t kLargestServed = 8 * 1024;
  static constexpr uint32_t kWindowBytes = 32 * 1024;

  // Up to `count` bytes from offset `at` of the file behind `fd` into
  // `buffer`, as many as the file holds there; -1 when the file cannot be
  // read. `changes`: the DOS layer's count of changes now.
  int32_t read(int fd, int64_t at, void* buffer, uint32_t count, uint64_t changes);

 private:
  std::unique_ptr<char[]> bytes_;
  int64_t start_ = 0;     // the file offset of bytes_[0]
  uint32_t length_ = 0;   // bytes held; fewer than kWindowBytes where the file ended
  uint64_t changes_ = 0;  // the count of changes when the window was read
  bool held_ = false;
};

}  // namespace htx::dos
