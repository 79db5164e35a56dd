// What only one program brings to the shared engine: the reader has a menu
// bar, keyword search, a notepad, the colour setup and text marking; each
// program has its own message catalogue; the simulator will bring its key
// and hotspot editors. The engine may not reach up into a program's code, so
// each program fills these in and installs them in its main, once, before
// the run starts. A service left empty makes the reading loop refuse its
// command with the beep.
#pragma once

#include <functional>
#include <optional>

#include "engine/loop/commands.h"

namespace htx {

struct Context;
struct Catalogue;

// A place in the document that search found: a card and a line of its text.
struct SearchHit {
  int topic = 0;
  int card = 0;
  int line = 0;
};

// Where the notepad asks the reader to go when it closes.
struct NotepadOutcome {
  enum class Kind : uint8_t {
    kStay,         // nothing to do
    kLineHere,     // a line of the current card
    kCardAndLine,  // a note's card, at its line
  };
  Kind kind = Kind::kStay;
  int topic = 0;
  int card = 0;
  int line = 0;
};

struct ProgramServices {
  // Every text the program shows, fetched by number.
  const Catalogue* catalogue = nullptr;
  // The menu bar alone (Esc): the command chosen, kNone when the user left
  // without a choice.
  std::function<Command(Context&)> menu;
  // Keyword search: kSearch (the dialog), kNextHit, kPreviousHit give the
  // hit to go to, nothing when there is none; kClearHilite clears the
  // hilited hits and gives nothing.
  std::function<std::optional<SearchHit>(Context&, Command)> search;
  std::function<NotepadOutcome(Context&)> notepad;
  // The colour setup screen; the loop draws everything again afterwards.
  std::function<void(Context&)> colour_setup;
  // Marking text with Shift held: the command the user ended it with
  // (kNone for none), carried out like a key's. `first_key` is 0 when a
  // Shift press alone began it, else the Shift+movement key that did (in a
  // terminal that reports no lone Shift).
  std::function<Command(Context&, uint16_t first_key)> text_marking;
};

// Puts the program's services in place for the run; the catalogue becomes
// the one every message is fetched from.
void install_program_services(Context& ctx, ProgramServices services);

}  // namespace htx
