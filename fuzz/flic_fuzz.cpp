// Any bytes as an FLI or FLC animation: two rounds decode without reading
// or writing outside the file and the canvas (the sanitizers watch), and
// the canvas keeps the size the header gave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/kit/flic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  htx::kit::FlicDecoder flic(std::span<const uint8_t>(data, size));
  if (!flic.valid()) return 0;
  const size_t canvas = size_t(flic.header().width) * size_t(flic.header().height);
  for (int round = 0; round < 2; ++round) {
    int frames = 0;
    while (flic.next_frame())
      if (++frames > flic.header().frames + 1) std::abort();
    flic.next_round();
  }
  if (flic.pixels().size() != canvas) std::abort();
  return 0;
}
