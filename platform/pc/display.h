// The display adapter the machine pretends to have, and what its BIOS answers
// when the engine asks which display class it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace htx::pc {

enum class DisplayKind { mda, cga, ega, ega_mono, vga, vga_mono };

struct DisplayAnswers {
  bool answers_combination = false;     // video function 1Ah/00h returns AL = 1Ah
  uint8_t active_display_code = 0;      // BL of that answer
  bool answers_ega_info = false;        // video function 12h/10h changes BL
  uint8_t ega_monitor = 0;              // BH of that answer: 0 colour, 1 mono
  int start_mode = 3;                   // BIOS video mode found at start
};

DisplayAnswers display_answers(DisplayKind kind);
std::optional<DisplayKind> parse_display_kind(std::string_view name);

}  // namespace htx::pc
