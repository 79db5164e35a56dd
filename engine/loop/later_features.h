// Where the reading loop hands work to the parts of the reader that have
// their own screens or interpreters: the menu, action lists and events,
// field entry, search, notepad, colour setup, printing and text marking.
// Each entry point answers kFeatureUnavailable until its part is built in
// (the menu: until the program installs one); the loop then refuses the
// command with the beep (events, which are not commands, are skipped
// silently). A part whose screen met the end of the input answers
// kRunEnded, and the loop then does nothing more.
#pragma once

#include <cstdint>

#include "engine/document/card_ref.h"

namespace htx {

struct Context;

constexpr int kFeatureUnavailable = -1000;

// The menu's choice (a command code, 0 for none), or kFeatureUnavailable
// when the program installed no menu (ctx.features).
int run_menu(Context& ctx);
// An action list or event (action link, hot area, entry or exit event): the
// action code it ended with (4 with `jump` filled in), 0 for none.
int run_action_list(Context& ctx, const CardRef& key, char event_argument, CardRef& jump);
int run_card_event(Context& ctx, const CardRef& event, char event_argument, CardRef& jump);
int enter_field(Context& ctx, uint16_t field);
int run_search(Context& ctx, int command);  // 60 dialog, 61 next hit, 62 previous, 63 clear
int run_notepad(Context& ctx);
int run_colour_setup(Context& ctx);
int run_print(Context& ctx);
int run_text_marking(Context& ctx);

}  // namespace htx
