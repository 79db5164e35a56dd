// Any bytes as a GIF picture through giflib, drawn at a place the input
// chooses on a 256-colour page, and on a canvas of its own size.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/picture_fuzz.h"
#include "platform/kit/gif.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  htx::fuzz::draw_fuzzed_picture(data, size, 256, htx::kit::draw_gif);
  return 0;
}
