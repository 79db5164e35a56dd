// Where the reader goes next: the one way to move between cards and within
// a card. The reading loop drives it from keys, clicks and menu choices;
// results of action lists and events (a jump, a symbolic target) go through
// it too, so every move follows the same rules: the exit event of the card
// left, the way back, the reference rules of the home and start cards, the
// beep for a refused move.
//
// A move to another card is only asked for here (it is pending); the loop
// carries it out at the start of its next turn with carry_out_pending().
// Moves within the current card (a return to it, a jump to one of its lines
// or labels) take effect at once.
#pragma once

#include <optional>

#include "engine/document/card_ref.h"
#include "engine/loop/commands.h"
#include "engine/loop/program_services.h"

namespace htx {

struct Context;
struct DocumentState;
struct LinkDestination;

// The card to go to next and where in it.
struct Target {
  int topic = 0;
  int card = 0;
  int line = 0;            // the first line shown (kept only on cards that scroll)
  int label = 0;           // 1-based; 0 none
  char event_argument = 0; // 'A': the target names an action list to run
  bool search_hit = false; // going to a search hit: the card left runs no exit event
};

// The card a symbolic target names (JUMP and MENU choices): NEXT, PREV,
// MORE and ORIGIN the current card's references, HOME the alternate start
// card when it is valid, else the start card; BACK gives topic -1 (one step
// back along the way). Nothing for any other code, or for a reference that
// is not a valid card.
std::optional<CardRef> symbolic_target(const DocumentState& doc, ActionCode code);

// Draws the current text card again: with `whole_screen` (or when the whole
// screen is due anyway) the screen is cleared and bars and frame drawn
// first; then the title and the text window from its top line, with the
// link that was selected before selected again (the first when it is gone).
// False, and nothing drawn, on a card that is not a text card.
bool redraw_card(Context& ctx, bool whole_screen);

// What the loop does with an action code that a card's entry or exit event
// hands back while a move is being carried out (QUIT, MENU, ...).
class ActionHandler {
 public:
  virtual void carry_out(const ActionResult& result) = 0;

 protected:
  ~ActionHandler() = default;
};

class Navigator {
 public:
  Navigator(Context& ctx, ActionHandler& actions);

  // Enters the current card (located by start-up) at `line` or at `label`
  // (1-based; 0 none). False when its text cannot be opened.
  bool enter_first_card(int line, int label);

  // --- moves --------------------------------------------------------
  // A card, line and label (pending).
  void go_to(const Target& target);
  // A card reference (origin, next, previous, more, home, help): an invalid
  // one is refused with the beep; with the alternate-start flag a reference
  // to the start card is ignored.
  void go_to_ref(const CardRef& ref);
  // The alternate start card when it is valid, else the start card (unless
  // the document has the alternate-start flag: then nothing).
  void go_home();
  void go_next();      // the card's next reference
  void go_previous();  // the card's previous reference
  void go_origin();    // the card's origin reference
  void go_more();      // the card's more reference
  // One step back along the way (at once when it leads to the current
  // card); nowhere to go is refused with the beep.
  void go_back();
  // A jump result: topic -1 goes back, topic 0 nowhere, else that card.
  void jump(const CardRef& ref);
  // Follows a text link's resolved target: another card (at its line or
  // label), or a line or label of this card.
  void follow(const LinkDestination& destination);
  // Scrolls this card to `line` (or the line of `label`, 1-based, when not
  // 0), remembering the old position on the way back. Only on cards that
  // scroll; a missing label or a line past the text does nothing.
  void jump_within_card(int line, int label);
  // Scrolls this card to `line` at once, remembering the old position on
  // the way back (a note's line, a search hit outside the window).
  void show_line(int line);
  // A search hit: inside the window nothing moves; elsewhere in this card
  // the text scrolls to it; in another card that card becomes the target
  // (a line past the text is refused with the beep).
  void go_to_hit(const SearchHit& hit);

  // --- carrying out -------------------------------------------------
  bool pending() const { return go_pending_; }
  const Target& target() const { return target_; }
  // Carries out the pending move: runs the action list an action target
  // names, or leaves the current card (its exit event, locating the
  // target, the way back) and enters the target. A target that cannot be
  // found leaves the reader where it was (the error shows next turn).
  void carry_out_pending();
  // A card's text could not be opened: the loop must end.
  bool failed() const { return failed_; }

 private:
  bool enter_card();
  bool enter_picture_card(bool returning);
  bool picture_not_shown();
  void run_entry_event();
  void draw_entered_card(bool returning);
  void leave_card();
  void start_return();

  Context& ctx_;
  DocumentState& doc_;
  ActionHandler& actions_;
  Target target_;
  bool go_pending_ = false;
  bool returning_ = false;      // the move comes from the way back
  int saved_selection_ = 0;     // the link to select after a return
  int scrolling_card_before_ = -1;  // -1: no card shown yet
  bool failed_ = false;
};

}  // namespace htx
