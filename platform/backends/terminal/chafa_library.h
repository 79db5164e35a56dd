// libchafa, opened at the first picture rather than linked into the
// program: a reader of text cards never pays for loading it (and glib with
// it) at start-up. Only the calls the picture painter makes are looked up.
#pragma once

#include <chafa.h>

namespace htx::term {

struct ChafaLibrary {
  decltype(&chafa_symbol_map_new) symbol_map_new;
  decltype(&chafa_symbol_map_add_by_tags) symbol_map_add_by_tags;
  decltype(&chafa_symbol_map_remove_by_tags) symbol_map_remove_by_tags;
  decltype(&chafa_symbol_map_unref) symbol_map_unref;
  decltype(&chafa_term_db_get_default) term_db_get_default;
  decltype(&chafa_term_db_get_fallback_info) term_db_get_fallback_info;
  decltype(&chafa_term_info_set_seq) term_info_set_seq;
  decltype(&chafa_term_info_unref) term_info_unref;
  decltype(&chafa_canvas_config_new) canvas_config_new;
  decltype(&chafa_canvas_config_set_geometry) canvas_config_set_geometry;
  decltype(&chafa_canvas_config_set_cell_geometry) canvas_config_set_cell_geometry;
  decltype(&chafa_canvas_config_set_canvas_mode) canvas_config_set_canvas_mode;
  decltype(&chafa_canvas_config_set_pixel_mode) canvas_config_set_pixel_mode;
  decltype(&chafa_canvas_config_set_symbol_map) canvas_config_set_symbol_map;
  decltype(&chafa_canvas_config_unref) canvas_config_unref;
  decltype(&chafa_canvas_new) canvas_new;
  decltype(&chafa_canvas_draw_all_pixels) canvas_draw_all_pixels;
  decltype(&chafa_canvas_get_char_at) canvas_get_char_at;
  decltype(&chafa_canvas_get_raw_colors_at) canvas_get_raw_colors_at;
  decltype(&chafa_canvas_print) canvas_print;
  decltype(&chafa_canvas_unref) canvas_unref;
  // glib's, reached through libchafa, which depends on it.
  gchar* (*string_free)(GString* string, gboolean free_segment);
};

// The library, opened on the first call; null when it cannot be opened or
// lacks one of the calls (pictures then show as the text over them only).
const ChafaLibrary* chafa_library();

}  // namespace htx::term
