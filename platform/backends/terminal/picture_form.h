// In which form a terminal can show a picture: kitty's graphics protocol,
// sixels, or a mosaic of coloured symbols that every colour terminal draws.
// The environment usually says which terminal this is; where it says
// nothing, the terminal is asked once (its primary device attributes name
// sixel support), at the first picture and never at start-up, so that a
// reader of text cards never waits for an answer.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace htx::term {

enum class PictureForm { off, kitty, sixel, symbols };

// What the user asked for with --pictures.
enum class PictureSetting { automatic, kitty, sixel, symbols, off };

std::optional<PictureSetting> parse_picture_setting(std::string_view text);

struct PictureFormChoice {
  PictureForm form = PictureForm::symbols;
  // The environment said nothing: ask the terminal, and show sixels when it
  // answers that it has them, `form` (symbols) otherwise.
  bool ask_terminal = false;
};

// `env` gives an environment variable's value, or null when it is not set.
using EnvLookup = std::function<const char*(const char*)>;
PictureFormChoice choose_picture_form(PictureSetting setting, const EnvLookup& env);

// The question: primary device attributes (DA1).
inline constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";

// The parameters of a DA1 answer (between "ESC [ ?" and "c"): whether they
// list attribute 4, sixel graphics.
bool device_attributes_have_sixel(std::string_view parameters);

}  // namespace htx::term
