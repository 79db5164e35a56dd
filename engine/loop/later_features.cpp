#include "engine/loop/later_features.h"

#include "engine/actions/keyed_lists.h"
#include "engine/context.h"

namespace htx {

int run_menu(Context& ctx) { return ctx.features.menu ? ctx.features.menu(ctx) : kFeatureUnavailable; }
int run_action_list(Context& ctx, const CardRef& key, char, CardRef& jump) {
  return run_keyed_list(ctx, key, jump);
}
int run_card_event(Context& ctx, const CardRef& event, char, CardRef& jump) {
  return run_keyed_list(ctx, event, jump);
}
int enter_field(Context&, uint16_t) { return kFeatureUnavailable; }
int run_search(Context&, int) { return kFeatureUnavailable; }
int run_notepad(Context&) { return kFeatureUnavailable; }
int run_colour_setup(Context&) { return kFeatureUnavailable; }
int run_print(Context&) { return kFeatureUnavailable; }
int run_text_marking(Context&) { return kFeatureUnavailable; }

}  // namespace htx
