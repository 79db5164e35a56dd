#include "platform/backends/terminal/picture_library.h"

#include <chafa.h>

#include "platform/libs/loaded_library.h"

namespace htx::term {
namespace {

// GLib's g_string_free is found through libchafa, which depends on it.
constexpr const char* kChafaLibrary = "libchafa.so.0";

#define HTX_PICTURE_FUNCTIONS(F)                                                                 \
  F(chafa_canvas_config_new) F(chafa_canvas_config_set_canvas_mode)                              \
  F(chafa_canvas_config_set_cell_geometry) F(chafa_canvas_config_set_geometry)                   \
  F(chafa_canvas_config_set_pixel_mode) F(chafa_canvas_config_set_symbol_map)                    \
  F(chafa_canvas_config_unref) F(chafa_canvas_draw_all_pixels) F(chafa_canvas_get_char_at)       \
  F(chafa_canvas_get_raw_colors_at) F(chafa_canvas_new) F(chafa_canvas_print)                    \
  F(chafa_canvas_unref) F(chafa_symbol_map_add_by_tags) F(chafa_symbol_map_new)                  \
  F(chafa_symbol_map_remove_by_tags) F(chafa_symbol_map_unref) F(chafa_term_db_get_default)      \
  F(chafa_term_db_get_fallback_info) F(chafa_term_info_set_seq) F(chafa_term_info_unref)         \
  F(g_string_free)

struct Functions {
#define HTX_POINTER(name) decltype(&::name) name = nullptr;
  HTX_PICTURE_FUNCTIONS(HTX_POINTER)
#undef HTX_POINTER
};
Functions g_functions;
bool g_loaded = false;

bool load(std::string& error) {
  void* const chafa = open_loaded_library(kChafaLibrary, error);
  Functions found;
#define HTX_WANTED(name) HTX_LOADED_FUNCTION(found, name)
  if (chafa == nullptr ||
      !find_loaded_functions(chafa, kChafaLibrary, {HTX_PICTURE_FUNCTIONS(HTX_WANTED)}, error))
    return false;
#undef HTX_WANTED
  g_functions = found;
  g_loaded = true;
  return true;
}

const Functions& loaded() {
  std::string error;
  if (!g_loaded && !load(error)) unloaded_library_called(error);
  return g_functions;
}

}  // namespace

bool load_picture_library(std::string& error) { return g_loaded || load(error); }

}  // namespace htx::term

// The definitions the painter's calls reach, in the library's own words.
extern "C" {

using htx::term::loaded;

ChafaCanvasConfig* chafa_canvas_config_new(void) { return loaded().chafa_canvas_config_new(); }
void chafa_canvas_config_set_canvas_mode(ChafaCanvasConfig* config, ChafaCanvasMode mode) {
  loaded().chafa_canvas_config_set_canvas_mode(config, mode);
}
void chafa_canvas_config_set_cell_geometry(ChafaCanvasConfig* config, gint cell_width, gint cell_height) {
  loaded().chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height);
}
void chafa_canvas_config_set_geometry(ChafaCanvasConfig* config, gint width, gint height) {
  loaded().chafa_canvas_config_set_geometry(config, width, height);
}
void chafa_canvas_config_set_pixel_mode(ChafaCanvasConfig* config, ChafaPixelMode pixel_mode) {
  loaded().chafa_canvas_config_set_pixel_mode(config, pixel_mode);
}
void chafa_canvas_config_set_symbol_map(ChafaCanvasConfig* config, const ChafaSymbolMap* symbol_map) {
  loaded().chafa_canvas_config_set_symbol_map(config, symbol_map);
}
void chafa_canvas_config_unref(ChafaCanvasConfig* config) { loaded().chafa_canvas_config_unref(config); }
void chafa_canvas_draw_all_pixels(ChafaCanvas* canvas, ChafaPixelType src_pixel_type,
                                  const guint8* src_pixels, gint src_width, gint src_height,
                                  gint src_rowstride) {
  loaded().chafa_canvas_draw_all_pixels(canvas, src_pixel_type, src_pixels, src_width, src_height,
                                        src_rowstride);
}
gunichar chafa_canvas_get_char_at(ChafaCanvas* canvas, gint x, gint y) {
  return loaded().chafa_canvas_get_char_at(canvas, x, y);
}
void chafa_canvas_get_raw_colors_at(ChafaCanvas* canvas, gint x, gint y, gint* fg_out, gint* bg_out) {
  loaded().chafa_canvas_get_raw_colors_at(canvas, x, y, fg_out, bg_out);
}
ChafaCanvas* chafa_canvas_new(const ChafaCanvasConfig* config) { return loaded().chafa_canvas_new(config); }
GString* chafa_canvas_print(ChafaCanvas* canvas, ChafaTermInfo* term_info) {
  return loaded().chafa_canvas_print(canvas, term_info);
}
void chafa_canvas_unref(ChafaCanvas* canvas) { loaded().chafa_canvas_unref(canvas); }
void chafa_symbol_map_add_by_tags(ChafaSymbolMap* symbol_map, ChafaSymbolTags tags) {
  loaded().chafa_symbol_map_add_by_tags(symbol_map, tags);
}
ChafaSymbolMap* chafa_symbol_map_new(void) { return loaded().chafa_symbol_map_new(); }
void chafa_symbol_map_remove_by_tags(ChafaSymbolMap* symbol_map, ChafaSymbolTags tags) {
  loaded().chafa_symbol_map_remove_by_tags(symbol_map, tags);
}
void chafa_symbol_map_unref(ChafaSymbolMap* symbol_map) { loaded().chafa_symbol_map_unref(symbol_map); }
ChafaTermDb* chafa_term_db_get_default(void) { return loaded().chafa_term_db_get_default(); }
ChafaTermInfo* chafa_term_db_get_fallback_info(ChafaTermDb* term_db) {
  return loaded().chafa_term_db_get_fallback_info(term_db);
}
gint chafa_term_info_set_seq(ChafaTermInfo* term_info, ChafaTermSeq seq, const gchar* str, GError** error) {
  return loaded().chafa_term_info_set_seq(term_info, seq, str, error);
}
void chafa_term_info_unref(ChafaTermInfo* term_info) { loaded().chafa_term_info_unref(term_info); }
gchar* g_string_free(GString* string, gboolean free_segment) {
  return loaded().g_string_free(string, free_segment);
}

}  // extern "C"
