// FLI and FLC animations, decoded from their published formats frame by
// frame into a canvas of the animation's own size and a palette. Damaged
// files decode what they can: a chunk that runs past its frame, a frame
// past the file or a packet past its line is cut where the bytes end, and
// nothing is ever written outside the canvas.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/kit/palette.h"

namespace htx::kit {

struct FlicHeader {
  int frames = 0;
  int width = 0;
  int height = 0;
  uint32_t delay_ms = 0;  // between frames
  bool flc = false;       // FLC (any size, delays in ms) rather than FLI (320 x 200)
};

constexpr size_t kFlicHeaderBytes = 128;

// False when the bytes are not an FLI or FLC header.
bool read_flic_header(std::span<const uint8_t> file, FlicHeader& header);

// The smallest 256-colour mode that holds a picture of this size (the
// lowest number among equals); -1 when none does.
int flic_mode_for(int width, int height);

class FlicDecoder {
 public:
  // `file` must outlive the decoder.
  explicit FlicDecoder(std::span<const uint8_t> file);

  bool valid() const { return valid_; }
  const FlicHeader& header() const { return header_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  const Palette& palette() const { return palette_; }
  bool palette_changed() const { return palette_changed_; }

  // Decodes the next frame of the round; false once the round is over (or
  // the file holds no more whole frames). A later round's first picture
  // comes from the ring frame, which leads from the last back to the first
  // (without one, the round starts again from a black canvas).
  bool next_frame();
  // Starts the next round.
  void next_round();

 private:
  void index_frames();
  void decode_frame(size_t at);
  void decode_chunk(uint16_t type, std::span<const uint8_t> data);

  std::span<const uint8_t> file_;
  FlicHeader header_;
  bool valid_ = false;
  std::vector<size_t> frame_at_;  // where each frame starts, ring frame included
  size_t next_ = 0;               // frame to decode next
  size_t round_end_ = 0;          // frame that ends the round (the ring frame's index)
  bool ring_next_ = false;        // a later round starts with the ring frame
  std::vector<uint8_t> pixels_;
  Palette palette_{};
  bool palette_changed_ = false;
};

}  // namespace htx::kit
