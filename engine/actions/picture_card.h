// Showing a picture card: its content is an action list without a list
// header, decoded into text slot 0 and run every time the card is shown.
#pragma once

#include <cstddef>

#include "engine/document/card_ref.h"

namespace htx {

struct Context;

// Results of show_picture_card.
constexpr int kPictureShown = 1;
constexpr int kPictureNothingShown = 0;
constexpr int kPictureQuit = -1;
constexpr int kPictureJump = -2;  // to `target`; topic -1 goes back

// The current card's record is in work_buffer (read by locate_card).
int show_picture_card(Context& ctx, CardRef& target);

// Decodes the current picture card's content (its references, title and
// action list) into text slot 0; its length, or -1 when there is none or it
// cannot be decoded. Tools that read a card's list without running it start
// here.
int decode_picture_content(Context& ctx);

// Runs the records of the current picture card's list (as its hotspot
// bodies do) from `body_offset` bytes after its first record.
int run_picture_body(Context& ctx, size_t body_offset, CardRef& target);

}  // namespace htx
