#include "platform/pc/display.h"

namespace htx::pc {

DisplayAnswers display_answers(DisplayKind kind) {
  switch (kind) {
    case DisplayKind::mda: return {false, 0, false, 0, 7};
    case DisplayKind::cga: return {false, 0, false, 0, 3};
    case DisplayKind::ega: return {false, 0, true, 0, 3};
    case DisplayKind::ega_mono: return {false, 0, true, 1, 7};
    case DisplayKind::vga: return {true, 0x08, true, 0, 3};
    case DisplayKind::vga_mono: return {true, 0x07, true, 1, 7};
  }
  return {};
}

std::optional<DisplayKind> parse_display_kind(std::string_view name) {
  if (name == "mda") return DisplayKind::mda;
  if (name == "cga") return DisplayKind::cga;
  if (name == "ega") return DisplayKind::ega;
  if (name == "ega-mono") return DisplayKind::ega_mono;
  if (name == "vga") return DisplayKind::vga;
  if (name == "vga-mono") return DisplayKind::vga_mono;
  return std::nullopt;
}

}  // namespace htx::pc
