#include "platform/kit/gif.h"

#include "platform/libs/image_libraries.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace htx::kit {

namespace {

struct Input {
  std::span<const uint8_t> file;
  size_t pos = 0;
};

int read_bytes(GifFileType* gif, GifByteType* out, int wanted) {
  auto* in = static_cast<Input*>(gif->UserData);
  const size_t n = std::min(size_t(wanted < 0 ? 0 : wanted), in->file.size() - in->pos);
  std::memcpy(out, in->file.data() + in->pos, n);
  in->pos += n;
  return int(n);
}

struct Closer {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, Closer>;

GifHandle open_gif(Input& input) {
  // Without giflib a GIF reads as one that cannot be decoded.
  if (!load_gif_library()) return GifHandle(nullptr);
  int error = 0;
  return GifHandle(DGifOpen(&input, read_bytes, &error));
}

// Passes over extension blocks up to the first image's descriptor.
bool seek_first_image(GifFileType* gif) {
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
    if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
    if (type != EXTENSION_RECORD_TYPE) return false;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    while (block)
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
}

void take_palette(const ColorMapObject* map, Palette& palette) {
  if (!map || !map->Colors) return;
  for (int i = 0; i < map->ColorCount && i < 256; ++i)
    palette[i] = {dac_from_8bit(map->Colors[i].Red), dac_from_8bit(map->Colors[i].Green),
                  dac_from_8bit(map->Colors[i].Blue)};
}

// The image row that the n-th line of the file fills.
int row_of_line(int line, int height, bool interlaced) {
  if (!interlaced) return line;
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    const int lines = kStart[pass] < height ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
    if (line < lines) return kStart[pass] + line * kStep[pass];
    line -= lines;
  }
  return -1;
}

}  // namespace

GifFrame gif_first_frame(std::span<const uint8_t> file) {
  Input input{file};
  GifHandle gif = open_gif(input);
  if (!gif || !seek_first_image(gif.get())) return {};
  return {gif->Image.Width, gif->Image.Height, gif->Image.Left, gif->Image.Top};
}

PictureStatus draw_gif(std::span<const uint8_t> file, Surface& surface, int x, int y,
                       Palette* palette) {
  Input input{file};
  GifHandle gif = open_gif(input);
  if (!gif || !seek_first_image(gif.get())) return PictureStatus::refused;
  const GifImageDesc& desc = gif->Image;
  if (desc.Width <= 0 || desc.Height <= 0) return PictureStatus::refused;
  if (palette) take_palette(desc.ColorMap ? desc.ColorMap : gif->SColorMap, *palette);
  std::vector<GifPixelType> line(size_t(desc.Width));
  const int left = x + desc.Left;
  const int top = y + desc.Top;
  for (int n = 0; n < desc.Height; ++n) {
    if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) return PictureStatus::damaged;
    surface.put_row(left, top + row_of_line(n, desc.Height, desc.Interlace), line.data(),
                    desc.Width);
  }
  return PictureStatus::drawn;
}

}  // namespace htx::kit
