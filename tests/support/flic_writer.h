// Writes small FLI and FLC animations from whole frames, one chunk kind per
// frame as asked, so that a test (or the benchmark) can play a file whose
// every pixel it knows. Encoders are plain rather than small.
#pragma once

#include <cstdint>
#include <vector>

namespace htx::test {

enum class FlicChunk : uint16_t {
  color256 = 4, ss2 = 7, color64 = 11, lc = 12, black = 13, brun = 15, copy = 16, pstamp = 18
};

struct FlicFrameSpec {
  std::vector<FlicChunk> chunks;  // palette chunks take `colours`, the rest the pixels
  std::vector<uint8_t> pixels;    // the whole picture after this frame
  std::vector<uint8_t> colours;   // r, g, b for colours 0.. (0..255 or 0..63)
};

class FlicWriter {
 public:
  FlicWriter(bool flc, int width, int height, uint32_t delay) : flc_(flc), width_(width), height_(height), delay_(delay) {}
  void add(const FlicFrameSpec& frame);
  // The file: header, frames, then a ring frame back to the first picture
  // when `ring`.
  std::vector<uint8_t> finish(bool ring = true);

 private:
  std::vector<uint8_t> frame_bytes(const FlicFrameSpec& frame, const std::vector<uint8_t>& before);
  void chunk(std::vector<uint8_t>& out, FlicChunk type, const FlicFrameSpec& frame,
             const std::vector<uint8_t>& before);

  bool flc_;
  int width_, height_;
  uint32_t delay_;
  int frames_ = 0;
  std::vector<uint8_t> body_;
  std::vector<uint8_t> first_, last_;
};

}  // namespace htx::test
