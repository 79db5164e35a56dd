// The action interpreter: walks the records of a list and hands each to its
// performer; returns a result code the reading loop carries out.
#pragma once

#include <cstddef>

#include "engine/actions/action_blocks.h"
#include "engine/actions/action_records.h"
#include "engine/document/card_ref.h"

namespace htx {

struct Context;

// Results of a run besides the action codes the menu can hand on (COLOR,
// MENU, SEARCH, NOTEPAD, SNEXT, SPREV).
constexpr int kRunCarryOn = 0;
constexpr int kRunJump = 4;   // to `target`; topic -1 goes back one step
constexpr int kRunQuit = 36;

// Where the records of a run lie: `area` from the first record to the end
// (label searches look there), the run starting `start` bytes in.
struct ActionRun {
  Bytes area;
  size_t start = 0;
  bool body_mode = false;  // a hotspot body: its STOP returns to top level
};

int run_actions(Context& ctx, const ActionRun& run, CardRef& target);

// The three sources: a list found by its key (nothing runs when its
// has-actions byte is 0), a hotspot body inside the current picture card's
// list, and that whole list.
int run_found_list(Context& ctx, const ActionList& list, CardRef& target);
int run_hotspot_body(Context& ctx, Bytes picture_records, size_t body_offset, CardRef& target);

// IF: whether the condition holds, with its side effect on the failed flag.
bool if_condition_holds(Context& ctx, const IfRecord& test);

}  // namespace htx
