// Where the simulator's cards and action lists come from: each topic's
// compiled card file in the project directory instead of one document.
#pragma once

#include <cstdint>

#include "engine/document/card_ref.h"

namespace htx {

struct Context;
struct SimulatorSession;
struct ActionList;

// The message of a link or jump that leads to an Event card, which holds an
// action list and cannot be shown.
constexpr int16_t kEventCardLinked = 17;

// A card to enter: its position with its record in work_buffer and the
// document state's card fields filled, or 0 (the card on screen stays) with
// last_error: 16 for a card not compiled, 17 for an Event card, 5 or a file
// error.
uint32_t locate_project_card(Context& ctx, SimulatorSession& session, int topic, int card);

// The first card of the run, before the reading loop: usable when found and
// not an Event card (no message of its own then).
bool locate_start_card(Context& ctx, SimulatorSession& session, CardRef card);

// An action list by its key: the key must name an Event card, whose record
// is copied into the session; anything else is refused with the beep (a
// card that is not there also leaves its message).
bool find_project_action_list(Context& ctx, SimulatorSession& session, const CardRef& key,
                              ActionList& out);

}  // namespace htx
