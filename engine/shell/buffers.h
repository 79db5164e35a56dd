// The four buffers that start-up allocates once and every subsystem borrows
// for the length of one call (none keeps a pointer into them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace htx {

constexpr size_t kWorkBufferBytes = 12288;
constexpr size_t kCodecWorkBytes = 5120;
constexpr size_t kScreenSaveBytes = 4000;
constexpr size_t kBoxSaveBytes = 2048;

struct SharedBuffers {
  std::vector<uint8_t> work_buffer;
  std::vector<uint8_t> codec_work;
  std::vector<uint8_t> screen_save;
  std::vector<uint8_t> box_save;

  // Start-up allocates them in this order; false when memory runs out.
  bool allocate();
  void release();
  bool allocated() const { return !work_buffer.empty(); }
};

}  // namespace htx
