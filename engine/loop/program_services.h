// What only one program brings to the shared engine: the reader has a menu
// bar, keyword search, a notepad, the colour setup and text marking; each
// program has its own message catalogue; the simulator will bring its key
// and hotspot editors. The engine may not reach up into a program's code, so
// each program fills these in and installs them in its main, once, before
// the run starts. A service left empty makes the reading loop refuse its
// command with the beep.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/loop/commands.h"

namespace htx {

struct Context;
struct Catalogue;
struct ActionList;
struct FieldDescription;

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
  // The run is ending, however it ends (the user quit, the input ended, a
  // signal asked the program to stop): the last moment to keep what the
  // user made (the open note), before the screen and files go.
  std::function<void(Context&)> run_ending;

  // --- where a program's cards and its own keys differ ------------------
  // Cards, action lists and the end of the reading come from somewhere
  // else than one document file (the simulator's project): each hook left
  // empty keeps the document's own way.

  // Finds a card to enter, as locate_card does (its record in work_buffer;
  // the card's position, 0 when it cannot be entered, with last_error).
  std::function<uint32_t(Context&, int topic, int card)> locate_card;
  // Finds an action list by its key, as find_action_list does; the bytes
  // stay valid until the next call.
  std::function<bool(Context&, const CardRef&, ActionList&)> find_action_list;
  // Finds a field's definition shown `width` cells wide, as find_field
  // does, its value kept by the program (FieldDescription::value_store).
  std::function<bool(Context&, int number, int width, FieldDescription&)> find_field;
  // A key looked at before anything else (the hot areas of the bars
  // included): true when the program took it.
  std::function<bool(Context&, uint16_t key)> own_key;
  // The program's entries at the head of the key tables, looked at after
  // the hot areas: the command for the key (kNone: the key does nothing),
  // nothing when the shared tables are to say.
  std::function<std::optional<Command>(const Context&, uint16_t key)> key_table_head;
  // A command the program answers itself before the loop does (the
  // simulator's words for the menu and help it does not have): true when
  // it took it.
  std::function<bool(Context&, Command)> own_command;
  // The reading loop has ended, by this command (kSaveAndLeave, kQuit) or
  // by kNone (an action list's QUIT, a failure); the document is still open.
  std::function<void(Context&, Command)> reading_ended;
};

// Puts the program's services in place for the run; the catalogue becomes
// the one every message is fetched from.
void install_program_services(Context& ctx, ProgramServices services);

}  // namespace htx
