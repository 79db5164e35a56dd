#include "platform/kit/png_writer.h"

#include "platform/libs/image_libraries.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace htx::kit {

namespace {

struct PngWrite {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWrite() { png_destroy_write_struct(&png, &info); }
};

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flush_nothing(png_structp) {}

// Writes an 8-bit RGB PNG whose rows `fill_row` gives one at a time, to `f`,
// or to `memory` when f is null.
template <typename FillRow>
bool encode_rows(FILE* f, std::string* memory, int width, int height, FillRow fill_row) {
  std::vector<uint8_t> row(size_t(width) * 3);
  bool ok = false;
  if (!load_png_library()) return false;  // as a PNG that cannot be written
  {
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (w.info && !setjmp(png_jmpbuf(w.png))) {
      if (f) png_init_io(w.png, f);
      else png_set_write_fn(w.png, memory, append_bytes, flush_nothing);
      // Screens are mostly flat areas: a fast level packs them well.
      png_set_compression_level(w.png, 1);
      png_set_filter(w.png, 0, PNG_FILTER_NONE | PNG_FILTER_SUB);
      png_set_IHDR(w.png, w.info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                   PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_write_info(w.png, w.info);
      for (int y = 0; y < height; ++y) {
        fill_row(y, row.data());
        png_write_row(w.png, row.data());
      }
      png_write_end(w.png, nullptr);
      ok = true;
    }
  }
  return ok;
}

bool encode(FILE* f, std::string* memory, std::span<const uint8_t> pixels, int width, int height,
            const Palette& palette) {
  std::array<std::array<uint8_t, 3>, 256> rgb;
  for (int i = 0; i < 256; ++i)
    rgb[i] = {dac_to_8bit(palette[i].r), dac_to_8bit(palette[i].g), dac_to_8bit(palette[i].b)};
  return encode_rows(f, memory, width, height, [&](int y, uint8_t* row) {
    const uint8_t* in = pixels.data() + size_t(y) * width;
    for (int x = 0; x < width; ++x) std::memcpy(&row[size_t(x) * 3], rgb[in[x]].data(), 3);
  });
}

// Opens `path`, lets `write` fill it and closes it, with the reason in
// `error` when any of it fails.
template <typename Write>
bool write_file(const std::string& path, std::string& error, Write write) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = write(f);
  if (std::fclose(f) != 0) ok = false;
  if (!ok) error = path + ": cannot write the PNG";
  return ok;
}

}  // namespace

std::string encode_png(std::span<const uint8_t> pixels, int width, int height, const Palette& palette) {
  std::string out;
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * height) return out;
  if (!encode(nullptr, &out, pixels, width, height, palette)) out.clear();
  return out;
}

bool write_png(const std::string& path, std::span<const uint8_t> pixels, int width, int height,
               const Palette& palette, std::string& error) {
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * height) {
    error = "no picture to write";
    return false;
  }
  return write_file(path, error, [&](FILE* f) {
    return encode(f, nullptr, pixels, width, height, palette);
  });
}

bool write_png_rgb(const std::string& path, std::span<const uint8_t> rgb, int width, int height,
                   std::string& error) {
  if (width <= 0 || height <= 0 || rgb.size() < size_t(width) * height * 3) {
    error = "no picture to write";
    return false;
  }
  return write_file(path, error, [&](FILE* f) {
    return encode_rows(f, nullptr, width, height, [&](int y, uint8_t* row) {
      std::memcpy(row, rgb.data() + size_t(y) * width * 3, size_t(width) * 3);
    });
  });
}

}  // namespace htx::kit
