// Any bytes as a PCX picture, drawn at a place the input chooses on a
// 16-colour page, and on a canvas of the size its header claims.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/picture_fuzz.h"
#include "platform/kit/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  htx::fuzz::draw_fuzzed_picture(data, size, 16, htx::kit::draw_pcx);
  return 0;
}
