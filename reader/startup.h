// The reader's start-up: the program's own path and command line, the
// document to open and the card to start on, then the run itself with the
// reader's settings (engine/run). main ends the run with end_run.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "engine/run/program_run.h"

namespace htx {

struct Context;

struct StartupInput {
  std::string program_path;        // the program file, in DOS form
  std::vector<std::string> args;   // the program's own arguments (host options removed)
  // What the document state may hold; tests lower it to run out of memory.
  size_t memory_limit = std::numeric_limits<size_t>::max();
};

// What the reader brings to a run: its document mode and its configuration
// file. (Its menu and catalogue are its program services, installed by main.)
ProgramSettings reader_settings();

// Runs the reader until the user quits, the run fails or the input ends;
// returns how it ended. The version option prints the version and runs
// nothing. The caller then calls end_run once.
Outcome run_reader(Context& ctx, const StartupInput& input, const RunObserver& observer = {});

}  // namespace htx
