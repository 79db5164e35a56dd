// Bar button scripts: the one-line scripts an author writes for the title
// bar and the command bar, compiled into the bar string the card drawing
// shows and the buttons (hot areas) the reading loop hit-tests.
//
// A script is bar text with buttons "{label|action}": "^" and a letter in
// the label make a hot letter, "Esc:" (a key name and a colon) gives the
// button a key; the action is a card TOPIC-CARD or a keyword.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/project/project.h"

namespace htx {

struct Context;

constexpr int kBarColumns = 80;
constexpr size_t kHotAreaEntryBytes = 9;

struct BarButton {
  int row = 0;
  int first_column = 0;
  int end_column = 0;  // just after the label's last character (may pass 80)
  int command = 0;     // keyword number of the action
  int target_topic = 0;
  int target_card = 0;  // card number from 1; 0 for keyword actions
  uint16_t key = 0;     // BIOS key word; 0: none

  bool operator==(const BarButton&) const = default;
};

// The screen row of the command bar: 24, or under the title bar (1, or 0
// without one) when CBAR is 2.
int command_bar_row(const ProjectSettings& settings);

// The key word of a key name ("Esc", "F1" to "F12"; any case).
std::optional<uint16_t> key_name_code(std::string_view name);
// The key a hot letter gives: Alt and the letter, or with FASTBUTTONS the
// upper-case letter itself.
uint16_t hot_letter_key(char letter, bool fast_buttons);

// Compiles the buttons of the top-bar script (TBAR on, a script given) and
// then of the command-bar script (CBAR on, a script given), in script
// order. The first mistake stops it: message 19 ("Layout error: button
// script " and the script from the failing button's "{" on, in error_text).
bool compile_buttons(Context& ctx, const ProjectSettings& settings, std::vector<BarButton>& buttons);

// Turns buttons that jump to an Event card into EVENT buttons. A target
// that cannot be told stops it with card_is_event's message (16, 5, ...).
bool check_button_targets(Context& ctx, const Project& project, std::vector<BarButton>& buttons);

// Writes the script's bar string (a counted run list covering 80 columns)
// at the start of work_buffer. A mistake inside a button: message 18
// ("Error in button: " and the script from the button's "{" up to where it
// went wrong, in error_text).
bool compile_bar_string(Context& ctx, std::string_view script);

// The 9-byte hot-area entry of a button as a document header holds it (an
// end column past 255 is kept as 255: no click reaches beyond column 79).
void encode_hot_area(const BarButton& button, uint8_t* out);

}  // namespace htx
