#include "platform/libs/image_libraries.h"

#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/libs/loaded_library.h"

namespace htx {
namespace {

#define HTX_GIF_FUNCTIONS(F)                                                                   \
  F(DGifCloseFile) F(DGifGetExtension) F(DGifGetExtensionNext) F(DGifGetImageDesc)             \
  F(DGifGetLine) F(DGifGetRecordType) F(DGifOpen)
#define HTX_PNG_FUNCTIONS(F)                                                                   \
  F(png_create_info_struct) F(png_create_write_struct) F(png_destroy_write_struct)            \
  F(png_get_io_ptr) F(png_init_io) F(png_set_IHDR) F(png_set_compression_level)                \
  F(png_set_filter) F(png_set_longjmp_fn) F(png_set_write_fn) F(png_write_end)                 \
  F(png_write_info) F(png_write_row)
#define HTX_ZLIB_FUNCTIONS(F) F(gzopen) F(gzread) F(gzclose) F(inflate) F(inflateEnd) F(inflateInit2_)

#define HTX_POINTER(name) decltype(&::name) name = nullptr;
struct GifFunctions { HTX_GIF_FUNCTIONS(HTX_POINTER) };
struct PngFunctions { HTX_PNG_FUNCTIONS(HTX_POINTER) };
struct ZlibFunctions { HTX_ZLIB_FUNCTIONS(HTX_POINTER) };
#undef HTX_POINTER

// One library: its functions once found, and whether they are.
template <typename Functions>
struct Loaded {
  explicit Loaded(const char* name) : soname(name) {}
  const char* soname;
  Functions functions{};
  bool loaded = false;
  std::string error;
};
Loaded<GifFunctions> g_gif{"libgif.so.7"};
Loaded<PngFunctions> g_png{"libpng16.so.16"};
Loaded<ZlibFunctions> g_zlib{"libz.so.1"};

template <typename Functions>
bool load(Loaded<Functions>& library, std::vector<WantedFunction> (*wanted)(Functions&)) {
  if (library.loaded) return true;
  void* const handle = open_loaded_library(library.soname, library.error);
  Functions found;
  if (handle == nullptr || !find_loaded_functions(handle, library.soname, wanted(found), library.error))
    return false;
  library.functions = found;
  library.loaded = true;
  return true;
}

#define HTX_WANTED(name) HTX_LOADED_FUNCTION(found, name)
std::vector<WantedFunction> gif_wanted(GifFunctions& found) { return {HTX_GIF_FUNCTIONS(HTX_WANTED)}; }
std::vector<WantedFunction> png_wanted(PngFunctions& found) { return {HTX_PNG_FUNCTIONS(HTX_WANTED)}; }
std::vector<WantedFunction> zlib_wanted(ZlibFunctions& found) { return {HTX_ZLIB_FUNCTIONS(HTX_WANTED)}; }
#undef HTX_WANTED

// The kit loads each library before it first calls into it; a call that
// comes first anyway (where the library is also linked in the ordinary way,
// as in some tests, its own calls can reach these definitions) loads it now.
template <typename Functions>
const Functions& loaded(Loaded<Functions>& library,
                        std::vector<WantedFunction> (*wanted)(Functions&)) {
  if (!load(library, wanted)) unloaded_library_called(library.error);
  return library.functions;
}
const GifFunctions& gif() { return loaded(g_gif, gif_wanted); }
const PngFunctions& png() { return loaded(g_png, png_wanted); }
const ZlibFunctions& zlib() { return loaded(g_zlib, zlib_wanted); }

}  // namespace

bool load_gif_library() { return load(g_gif, gif_wanted); }
bool load_png_library() { return load(g_png, png_wanted); }
bool load_zlib() { return load(g_zlib, zlib_wanted); }

}  // namespace htx

// The definitions the kit's calls reach, in the libraries' own words.
extern "C" {

int DGifCloseFile(GifFileType* gif, int* error) { return htx::gif().DGifCloseFile(gif, error); }
int DGifGetExtension(GifFileType* gif, int* code, GifByteType** extension) {
  return htx::gif().DGifGetExtension(gif, code, extension);
}
int DGifGetExtensionNext(GifFileType* gif, GifByteType** extension) {
  return htx::gif().DGifGetExtensionNext(gif, extension);
}
int DGifGetImageDesc(GifFileType* gif) { return htx::gif().DGifGetImageDesc(gif); }
int DGifGetLine(GifFileType* gif, GifPixelType* line, int length) {
  return htx::gif().DGifGetLine(gif, line, length);
}
int DGifGetRecordType(GifFileType* gif, GifRecordType* type) { return htx::gif().DGifGetRecordType(gif, type); }
GifFileType* DGifOpen(void* user, InputFunc read, int* error) { return htx::gif().DGifOpen(user, read, error); }

png_infop png_create_info_struct(png_const_structrp png) { return htx::png().png_create_info_struct(png); }
png_structp png_create_write_struct(png_const_charp version, png_voidp error_ptr, png_error_ptr error_fn,
                                    png_error_ptr warn_fn) {
  return htx::png().png_create_write_struct(version, error_ptr, error_fn, warn_fn);
}
void png_destroy_write_struct(png_structpp png, png_infopp info) { htx::png().png_destroy_write_struct(png, info); }
png_voidp png_get_io_ptr(png_const_structrp png) { return htx::png().png_get_io_ptr(png); }
void png_init_io(png_structrp png, png_FILE_p fp) { htx::png().png_init_io(png, fp); }
void png_set_IHDR(png_const_structrp png, png_inforp info, png_uint_32 width, png_uint_32 height, int bit_depth,
                  int color_type, int interlace_method, int compression_method, int filter_method) {
  htx::png().png_set_IHDR(png, info, width, height, bit_depth, color_type, interlace_method,
                          compression_method, filter_method);
}
void png_set_compression_level(png_structrp png, int level) { htx::png().png_set_compression_level(png, level); }
void png_set_filter(png_structrp png, int method, int filters) { htx::png().png_set_filter(png, method, filters); }
jmp_buf* png_set_longjmp_fn(png_structrp png, png_longjmp_ptr longjmp_fn, size_t jmp_buf_size) {
  return htx::png().png_set_longjmp_fn(png, longjmp_fn, jmp_buf_size);
}
void png_set_write_fn(png_structrp png, png_voidp io, png_rw_ptr write, png_flush_ptr flush) {
  htx::png().png_set_write_fn(png, io, write, flush);
}
void png_write_end(png_structrp png, png_inforp info) { htx::png().png_write_end(png, info); }
void png_write_info(png_structrp png, png_const_inforp info) { htx::png().png_write_info(png, info); }
void png_write_row(png_structrp png, png_const_bytep row) { htx::png().png_write_row(png, row); }

gzFile gzopen(const char* path, const char* mode) { return htx::zlib().gzopen(path, mode); }
int gzread(gzFile file, voidp buf, unsigned len) { return htx::zlib().gzread(file, buf, len); }
int gzclose(gzFile file) { return htx::zlib().gzclose(file); }
int inflate(z_streamp strm, int flush) { return htx::zlib().inflate(strm, flush); }
int inflateEnd(z_streamp strm) { return htx::zlib().inflateEnd(strm); }
int inflateInit2_(z_streamp strm, int window_bits, const char* version, int stream_size) {
  return htx::zlib().inflateInit2_(strm, window_bits, version, stream_size);
}

}  // extern "C"
