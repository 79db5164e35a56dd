#include "platform/kit/pcx.h"

#include <algorithm>
#include <vector>

namespace htx::kit {

namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kEndPaletteSize = 769;  // the marker byte 0Ch and 256 RGB triples

int le16(std::span<const uint8_t> b, size_t at) { return b[at] | b[at + 1] << 8; }

bool drawable_form(int bits, int planes) {
  return (bits == 1 && planes >= 1 && planes <= 4) ||
         ((bits == 2 || bits == 4 || bits == 8) && planes == 1);
}

// Reads the run-length coded byte stream scan line by scan line; a run may
// cross the end of a line, as some writers make them.
class RunReader {
 public:
  RunReader(std::span<const uint8_t> data, bool coded) : data_(data), coded_(coded) {}

  // Fills `line`; false when the data ran out first (the rest stays 0).
  bool read_line(std::vector<uint8_t>& line) {
    size_t filled = 0;
    while (filled < line.size()) {
      if (pending_ == 0) {
        if (pos_ >= data_.size()) break;
        const uint8_t b = data_[pos_++];
        if (coded_ && b >= 0xC0) {
          if (pos_ >= data_.size()) break;
          pending_ = b & 0x3F;
          value_ = data_[pos_++];
        } else {
          pending_ = 1;
          value_ = b;
        }
        continue;
      }
      const size_t n = std::min(pending_, line.size() - filled);
      std::fill_n(line.begin() + filled, n, value_);
      filled += n;
      pending_ -= n;
    }
    std::fill(line.begin() + filled, line.end(), 0);
    return filled == line.size();
  }

 private:
  std::span<const uint8_t> data_;
  bool coded_;
  size_t pos_ = 0;
  size_t pending_ = 0;
  uint8_t value_ = 0;
};

// One scan line's planes turned into a palette index per pixel.
void line_to_indices(const PcxHeader& h, const std::vector<uint8_t>& line,
                     std::vector<uint8_t>& out) {
  const size_t bpl = size_t(h.bytes_per_line);
  for (int px = 0; px < int(out.size()); ++px) {
    uint8_t index = 0;
    switch (h.bits_per_pixel) {
      case 8:
        index = line[px];
        break;
      case 4:
        index = (line[px / 2] >> (px % 2 ? 0 : 4)) & 0x0F;
        break;
      case 2:
        index = (line[px / 4] >> (6 - 2 * (px % 4))) & 0x03;
        break;
      default:  // 1 bit per plane, plane 0 the lowest bit
        for (int p = 0; p < h.planes; ++p)
          index |= ((line[p * bpl + px / 8] >> (7 - px % 8)) & 1) << p;
        break;
    }
    out[px] = index;
  }
}

bool has_end_palette(std::span<const uint8_t> file) {
  return file.size() >= kHeaderSize + kEndPaletteSize &&
         file[file.size() - kEndPaletteSize] == 0x0C;
}

void take_palette(const PcxHeader& h, std::span<const uint8_t> file, Palette& palette) {
  if (h.bits_per_pixel == 8) {
    if (!has_end_palette(file)) return;  // cut short or missing
    const uint8_t* rgb = file.data() + file.size() - 768;
    for (int i = 0; i < 256; ++i)
      palette[i] = {dac_from_8bit(rgb[3 * i]), dac_from_8bit(rgb[3 * i + 1]),
                    dac_from_8bit(rgb[3 * i + 2])};
    return;
  }
  if (h.version == 3) return;  // "without palette information"
  const int colours = 1 << (h.bits_per_pixel * h.planes);
  if (colours == 2 && std::equal(file.begin() + 16, file.begin() + 19, file.begin() + 19)) {
    // A monochrome picture whose header gives no two colours (many writers
    // leave it empty): a set bit is white, as on a two-colour screen.
    palette[0] = {0, 0, 0};
    palette[1] = {63, 63, 63};
    return;
  }
  for (int i = 0; i < colours && i < 16; ++i)
    palette[i] = {dac_from_8bit(file[16 + 3 * i]), dac_from_8bit(file[17 + 3 * i]),
                  dac_from_8bit(file[18 + 3 * i])};
}

}  // namespace

std::optional<PcxHeader> read_pcx_header(std::span<const uint8_t> file) {
  if (file.size() < kHeaderSize || file[0] != 0x0A || file[2] > 1) return std::nullopt;
  PcxHeader h;
  h.version = file[1];
  h.run_length = file[2] == 1;
  h.bits_per_pixel = file[3];
  h.planes = file[65];
  h.bytes_per_line = le16(file, 66);
  h.width = le16(file, 8) - le16(file, 4) + 1;
  h.height = le16(file, 10) - le16(file, 6) + 1;
  if (!drawable_form(h.bits_per_pixel, h.planes) || h.width <= 0 || h.height <= 0 ||
      h.bytes_per_line <= 0)
    return std::nullopt;
  // A window wider than the scan lines hold shows only what they hold.
  h.width = std::min(h.width, h.bytes_per_line * 8 / h.bits_per_pixel);
  if (h.width <= 0) return std::nullopt;
  return h;
}

PictureStatus draw_pcx(std::span<const uint8_t> file, Surface& surface, int x, int y,
                       Palette* palette) {
  const auto header = read_pcx_header(file);
  if (!header) return PictureStatus::refused;
  const PcxHeader& h = *header;
  if (palette) take_palette(h, file, *palette);
  size_t data_end = file.size();
  if (h.bits_per_pixel == 8 && has_end_palette(file)) data_end -= kEndPaletteSize;
  RunReader reader(file.subspan(kHeaderSize, data_end - kHeaderSize), h.run_length);
  std::vector<uint8_t> line(size_t(h.bytes_per_line) * h.planes);
  std::vector<uint8_t> indices(size_t(h.width));
  // Lines below the screen cannot show; a lying height stops there too.
  const int last_row = std::min(h.height, surface.height() - y);
  for (int row = 0; row < last_row; ++row) {
    const bool whole = reader.read_line(line);
    line_to_indices(h, line, indices);
    surface.put_row(x, y + row, indices.data(), h.width);
    if (!whole) return PictureStatus::damaged;
  }
  return PictureStatus::drawn;
}

}  // namespace htx::kit
