// One run of a program over one document, from a fresh context to the end
// of the reading loop: the machine and screen taken over, the configuration
// file, the document opened, the first card entered, the loop, and a
// pending error shown. What the program brings of its own (catalogue, menu)
// is its program services, installed before this is called. The
// reader's start-up calls this with the reader's settings, the simulator
// with its own, and the tests through the reader's start-up, so that a
// test drives exactly what a user runs. end_run (shutdown.h) then ends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/document/card_ref.h"
#include "engine/ui/input.h"

namespace htx {

struct Context;
struct RunTarget;

// What differs between the programs that run documents.
struct ProgramSettings {
  int reader_mode = 1;  // the document state's mode (kReaderMode)
  // The configuration file this program reads (its own name, its own rules).
  void (*load_configuration)(Context& ctx) = nullptr;
  // Shown on the console when the run's memory cannot be had.
  std::string_view not_enough_memory = "\r\nNot enough memory\r\n";
  // Started by another program (the simulator's launched mode): the
  // console message goes on a cleared screen and waits for a key after
  // this text, so that the user sees it before that program takes over.
  bool launched = false;
  std::string_view press_a_key = "\nPress any key to continue\r\n";
  // Opens what the program reads and enters its first card, in place of
  // one document file (the simulator's project); false, with last_error
  // set or 0, when the run cannot go on.
  std::function<bool(Context&, const RunTarget&)> open_first_card;
};

// What the program's own command line settled.
struct RunTarget {
  std::string document_name;  // a DOS path; empty: no document was found
  uint32_t appended_at = 0;   // where the document starts in its file; 0: a file of its own
  std::optional<CardRef> first_card;  // the card asked for, when one was
  // What the document state may hold; tests lower it to run out of memory.
  size_t memory_limit = std::numeric_limits<size_t>::max();
};

// Lets a test look at the run at the two points a user cannot: just before
// the loop starts and once it has returned (the document still open).
// Programs leave it empty.
struct RunObserver {
  std::function<void(Context&)> before_loop;
  std::function<void(Context&)> after_loop;
};

// Runs the document until the user quits, a fatal error or a document that
// cannot be opened ends the run (Outcome::done; the exit status is then in
// last_error), or the input ends (Outcome::run_ended, the screen left as it
// stood). Either way the caller ends the run with end_run.
Outcome run_program(Context& ctx, const ProgramSettings& settings, const RunTarget& target,
                    const RunObserver& observer = {});

}  // namespace htx
