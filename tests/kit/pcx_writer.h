// Writes PCX pictures of every form the kit reads, for tests, fuzz seeds and
// benchmarks: ImageMagick writes only the 8-bit and 1-bit forms, so the
// planar 16-colour and the 2-bit ones come from here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace htx::test {

struct PcxPicture {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 8;  // 1, 2, 4 or 8
  int planes = 1;          // 1 to 4 with 1 bit per pixel
  std::vector<uint8_t> indices;                    // width * height, top row first
  std::vector<std::array<uint8_t, 3>> palette;     // 8-bit RGB, up to 16 or 256
  bool run_length = true;
};

inline int pcx_bytes_per_line(const PcxPicture& p) {
  const int bytes = (p.width * p.bits_per_pixel + 7) / 8;
  return bytes + (bytes & 1);  // scan lines are an even number of bytes
}

// One scan line: each plane's bytes, one after another.
inline std::vector<uint8_t> pcx_scan_line(const PcxPicture& p, int row) {
  const int bpl = pcx_bytes_per_line(p);
  std::vector<uint8_t> line(size_t(bpl) * p.planes, 0);
  for (int x = 0; x < p.width; ++x) {
    const uint8_t index = p.indices[size_t(row) * p.width + x];
    if (p.bits_per_pixel == 8) {
      line[x] = index;
    } else if (p.bits_per_pixel == 1) {
      for (int plane = 0; plane < p.planes; ++plane)
        if (index >> plane & 1) line[plane * bpl + x / 8] |= uint8_t(0x80 >> (x % 8));
    } else {
      const int per_byte = 8 / p.bits_per_pixel;
      const int shift = 8 - p.bits_per_pixel * (x % per_byte + 1);
      line[x / per_byte] |= uint8_t(index << shift);
    }
  }
  return line;
}

inline void pcx_append_runs(std::string& out, const std::vector<uint8_t>& line) {
  for (size_t i = 0; i < line.size();) {
    size_t n = 1;
    while (i + n < line.size() && n < 63 && line[i + n] == line[i]) ++n;
    if (n > 1 || line[i] >= 0xC0) out.push_back(char(0xC0 | n));
    out.push_back(char(line[i]));
    i += n;
  }
}

inline std::string write_pcx(const PcxPicture& p) {
  std::string out(128, '\0');
  auto put16 = [&](size_t at, int v) {
    out[at] = char(v & 0xFF);
    out[at + 1] = char(v >> 8 & 0xFF);
  };
  out[0] = 0x0A;
  out[1] = 5;
  out[2] = p.run_length ? 1 : 0;
  out[3] = char(p.bits_per_pixel);
  put16(8, p.width - 1);
  put16(10, p.height - 1);
  put16(12, 72);
  put16(14, 72);
  if (p.bits_per_pixel != 8)
    for (size_t i = 0; i < p.palette.size() && i < 16; ++i)
      for (int c = 0; c < 3; ++c) out[16 + 3 * i + c] = char(p.palette[i][c]);
  out[65] = char(p.planes);
  put16(66, pcx_bytes_per_line(p));
  put16(68, 1);
  for (int row = 0; row < p.height; ++row) {
    const std::vector<uint8_t> line = pcx_scan_line(p, row);
    if (p.run_length) pcx_append_runs(out, line);
    else out.append(line.begin(), line.end());
  }
  if (p.bits_per_pixel == 8) {
    out.push_back(0x0C);
    for (int i = 0; i < 256; ++i)
      for (int c = 0; c < 3; ++c)
        out.push_back(char(size_t(i) < p.palette.size() ? p.palette[i][c] : 0));
  }
  return out;
}

// A picture whose pixels run through every index of its depth in bands and
// a diagonal, with a palette of distinct colours.
inline PcxPicture pcx_test_pattern(int width, int height, int bits, int planes) {
  PcxPicture p;
  p.width = width;
  p.height = height;
  p.bits_per_pixel = bits;
  p.planes = planes;
  const int colours = 1 << (bits * planes);
  p.indices.resize(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.indices[size_t(y) * width + x] = uint8_t((x / 3 + y / 2 + (x == y ? 5 : 0)) % colours);
  for (int i = 0; i < colours; ++i)
    p.palette.push_back({uint8_t(i * 37 % 256), uint8_t(255 - i * 11 % 256), uint8_t(i * 89 % 256)});
  return p;
}

}  // namespace htx::test
