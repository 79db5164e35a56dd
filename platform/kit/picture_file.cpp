#include "platform/kit/picture_file.h"

#include <algorithm>

#include "platform/kit/gif.h"
#include "platform/kit/pcx.h"
#include "platform/kit/pixel_runs.h"

namespace htx::kit {

namespace {

constexpr int kLargestPicture = 16384;  // pixels a side, so a lying header cannot eat memory
constexpr size_t kMostPixelsPerByte = 4096;

bool is_gif(std::span<const uint8_t> file) {
  return file.size() >= 6 && file[0] == 'G' && file[1] == 'I' && file[2] == 'F';
}

}  // namespace

std::optional<DecodedPicture> decode_picture(std::span<const uint8_t> file) {
  DecodedPicture picture;
  picture.palette = vga_default_palette();
  int colours = 256;
  const bool gif = is_gif(file);
  GifFrame frame;
  if (gif) {
    frame = gif_first_frame(file);
    picture.width = frame.width;
    picture.height = frame.height;
  } else if (auto header = read_pcx_header(file)) {
    picture.width = header->width;
    picture.height = header->height;
    colours = 1 << (header->bits_per_pixel * header->planes);
  } else {
    return std::nullopt;
  }
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kLargestPicture ||
      picture.height > kLargestPicture)
    return std::nullopt;
  // No coding packs more than a few thousand pixels into a byte: a header
  // that claims more lies, and gets a canvas the data can fill.
  const size_t most_pixels = file.size() * kMostPixelsPerByte;
  if (size_t(picture.width) * size_t(picture.height) > most_pixels)
    picture.height = int(std::max<size_t>(1, most_pixels / size_t(picture.width)));
  picture.pixels.assign(size_t(picture.width) * picture.height, 0);
  Surface surface(picture.pixels.data(), picture.width, picture.height, colours);
  // A GIF image's own offset would move it off its canvas: draw it at its
  // place on a canvas of its own size.
  const int x = -frame.left;
  const int y = -frame.top;
  picture.status = gif ? draw_gif(file, surface, x, y, &picture.palette)
                       : draw_pcx(file, surface, x, y, &picture.palette);
  if (!picture_shown(picture.status)) return std::nullopt;
  return picture;
}

std::optional<DecodedPicture> decode_pixel_runs(std::span<const uint8_t> file, int width,
                                                bool packed) {
  if (width < 1 || width > kLargestPicture) return std::nullopt;
  long pixels = 0;
  const size_t step = packed ? 3 : 2;
  for (size_t i = 0; i + step <= file.size(); i += step)
    pixels += packed ? file[i + 1] + file[i + 2] : file[i + 1];
  const long rows = (pixels + width - 1) / width;
  if (rows < 1 || rows > kLargestPicture) return std::nullopt;
  DecodedPicture picture;
  picture.width = width;
  picture.height = int(rows);
  picture.palette = vga_default_palette();
  picture.pixels.assign(size_t(width) * size_t(rows), 0);
  Surface surface(picture.pixels.data(), width, picture.height, packed ? 16 : 256);
  picture.status = packed ? draw_packed_pixel_runs(file, surface, 0, picture.height - 1, width)
                          : draw_pixel_runs(file, surface, 0, picture.height - 1, width);
  return picture;
}

}  // namespace htx::kit
