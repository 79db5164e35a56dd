#include "platform/backends/terminal/chafa_library.h"

#include <dlfcn.h>

namespace htx::term {

namespace {

template <typename Function>
bool look_up(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

const ChafaLibrary* open_library() {
  void* handle = dlopen("libchafa.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  static ChafaLibrary lib;
  const bool all =
      look_up(handle, "chafa_symbol_map_new", lib.symbol_map_new) &&
      look_up(handle, "chafa_symbol_map_add_by_tags", lib.symbol_map_add_by_tags) &&
      look_up(handle, "chafa_symbol_map_remove_by_tags", lib.symbol_map_remove_by_tags) &&
      look_up(handle, "chafa_symbol_map_unref", lib.symbol_map_unref) &&
      look_up(handle, "chafa_term_db_get_default", lib.term_db_get_default) &&
      look_up(handle, "chafa_term_db_get_fallback_info", lib.term_db_get_fallback_info) &&
      look_up(handle, "chafa_term_info_set_seq", lib.term_info_set_seq) &&
      look_up(handle, "chafa_term_info_unref", lib.term_info_unref) &&
      look_up(handle, "chafa_canvas_config_new", lib.canvas_config_new) &&
      look_up(handle, "chafa_canvas_config_set_geometry", lib.canvas_config_set_geometry) &&
      look_up(handle, "chafa_canvas_config_set_cell_geometry", lib.canvas_config_set_cell_geometry) &&
      look_up(handle, "chafa_canvas_config_set_canvas_mode", lib.canvas_config_set_canvas_mode) &&
      look_up(handle, "chafa_canvas_config_set_pixel_mode", lib.canvas_config_set_pixel_mode) &&
      look_up(handle, "chafa_canvas_config_set_symbol_map", lib.canvas_config_set_symbol_map) &&
      look_up(handle, "chafa_canvas_config_unref", lib.canvas_config_unref) &&
      look_up(handle, "chafa_canvas_new", lib.canvas_new) &&
      look_up(handle, "chafa_canvas_draw_all_pixels", lib.canvas_draw_all_pixels) &&
      look_up(handle, "chafa_canvas_get_char_at", lib.canvas_get_char_at) &&
      look_up(handle, "chafa_canvas_get_raw_colors_at", lib.canvas_get_raw_colors_at) &&
      look_up(handle, "chafa_canvas_print", lib.canvas_print) &&
      look_up(handle, "chafa_canvas_unref", lib.canvas_unref) &&
      look_up(handle, "g_string_free", lib.string_free);
  // The library stays open for the rest of the run either way: what it
  // left behind (glib's state) must stay valid.
  return all ? &lib : nullptr;
}

}  // namespace

const ChafaLibrary* chafa_library() {
  static const ChafaLibrary* lib = open_library();
  return lib;
}

}  // namespace htx::term
