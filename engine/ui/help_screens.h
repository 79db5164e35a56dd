// The built-in help screens reached with F1 (colours, printing, editing,
// notepad, search, navigation) and the ring the user pages through.
#pragma once

#include "engine/ui/input.h"

namespace htx {

struct Context;

constexpr int kFirstHelpScreen = 2;
constexpr int kLastHelpScreen = 7;
constexpr int kColourHelp = 2;
constexpr int kPrintHelp = 3;
constexpr int kEditingHelp = 4;
constexpr int kNotepadHelp = 5;
constexpr int kSearchHelp = 6;
constexpr int kNavigationHelp = 7;

// Shows help screen `screen` (2 to 7; any other number shows nothing) and
// lets the user page through the ring with PgUp and PgDn until Esc; the
// screen under it is restored. Outcome::run_ended when the input ended
// while it was open.
Outcome help_show(Context& ctx, int screen);

// Draws help screen `screen` over whatever is on the screen.
void help_draw(Context& ctx, int screen);

}  // namespace htx
