#include "engine/loop/later_features.h"

#include "engine/context.h"

namespace htx {

int run_menu(Context& ctx) { return ctx.features.menu ? ctx.features.menu(ctx) : kFeatureUnavailable; }
int run_action_list(Context&, const CardRef&, char, CardRef&) { return kFeatureUnavailable; }
int run_card_event(Context&, const CardRef&, char, CardRef&) { return kFeatureUnavailable; }
int run_search(Context&, int) { return kFeatureUnavailable; }
int run_notepad(Context&) { return kFeatureUnavailable; }
int run_colour_setup(Context&) { return kFeatureUnavailable; }
int run_print(Context&) { return kFeatureUnavailable; }
int run_text_marking(Context&) { return kFeatureUnavailable; }

}  // namespace htx
