#include "platform/backends/terminal/picture_form.h"

#include <charconv>

namespace htx::term {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string_view value_of(const EnvLookup& env, const char* name) {
  const char* value = env(name);
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::optional<PictureSetting> parse_picture_setting(std::string_view text) {
  if (text == "auto") return PictureSetting::automatic;
  if (text == "kitty") return PictureSetting::kitty;
  if (text == "sixel") return PictureSetting::sixel;
  if (text == "symbols") return PictureSetting::symbols;
  if (text == "off") return PictureSetting::off;
  return std::nullopt;
}

PictureFormChoice choose_picture_form(PictureSetting setting, const EnvLookup& env) {
  switch (setting) {
    case PictureSetting::off: return {PictureForm::off, false};
    case PictureSetting::kitty: return {PictureForm::kitty, false};
    case PictureSetting::sixel: return {PictureForm::sixel, false};
    case PictureSetting::symbols: return {PictureForm::symbols, false};
    case PictureSetting::automatic: break;
  }
  const std::string_view term = value_of(env, "TERM");
  const std::string_view program = value_of(env, "TERM_PROGRAM");
  // A multiplexer in between passes no image through unless told to, and
  // the console and the old terminals have no pixels to offer: symbols,
  // without a question that might go unanswered.
  if (env("TMUX") || env("STY") || starts_with(term, "screen") || starts_with(term, "tmux"))
    return {PictureForm::symbols, false};
  if (term.empty() || term == "dumb" || term == "linux" || starts_with(term, "vt"))
    return {PictureForm::symbols, false};
  // Terminals that speak kitty's graphics protocol, which shows the
  // picture's own pixels without quantising it to a sixel palette.
  if (env("KITTY_WINDOW_ID") || term == "xterm-kitty" || term == "xterm-ghostty" ||
      program == "WezTerm" || program == "ghostty")
    return {PictureForm::kitty, false};
  if (starts_with(term, "foot") || starts_with(term, "mlterm") || starts_with(term, "contour") ||
      env("MLTERM") || program == "iTerm.app" || program == "mintty")
    return {PictureForm::sixel, false};
  return {PictureForm::symbols, true};
}

bool device_attributes_have_sixel(std::string_view parameters) {
  // The first number names the terminal's class (a VT132 answers 4 there);
  // its features follow.
  const size_t first = parameters.find(';');
  if (first == std::string_view::npos) return false;
  parameters.remove_prefix(first + 1);
  while (!parameters.empty()) {
    const size_t end = parameters.find(';');
    const std::string_view item = parameters.substr(0, end);
    int value = -1;
    const auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (ec == std::errc() && ptr == item.data() + item.size() && value == 4) return true;
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace htx::term
