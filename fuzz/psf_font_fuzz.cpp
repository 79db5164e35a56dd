// Any bytes as a console font (PSF 1 or 2, gzip-compressed or not): the
// reader refuses or gives glyph indices that lie inside the font.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/kit/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto font = htx::kit::parse_psf(std::span<const uint8_t>(data, size));
  if (!font) return 0;
  const size_t glyphs = font->glyphs.size() / size_t(font->height);
  for (int g : font->glyph_of_byte)
    if (g >= 0 && size_t(g) >= glyphs) std::abort();
  htx::kit::FontSet set;
  set.add(*font);
  set.fill_gaps();
  return 0;
}
