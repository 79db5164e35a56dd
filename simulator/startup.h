// The simulator's start-up: its command line, its configuration file, the
// project read and its header built, the first card, then the run itself
// on the shared engine (engine/run). main ends the run with end_run.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "engine/run/program_run.h"

namespace htx {

struct Context;
struct SimulatorSession;

struct SimulatorStart {
  std::string program_path;        // the program file, in DOS form
  std::vector<std::string> args;   // the program's own arguments (host options removed)
  // What the document state may hold; tests lower it to run out of memory.
  size_t memory_limit = std::numeric_limits<size_t>::max();
};

// Reads the command line into the session (before the services that share
// it are installed).
void plan_simulator_run(const SimulatorStart& input, SimulatorSession& session);

// Runs the project named in the session until the author leaves, the run
// fails or the input ends; returns how it ended. The caller then calls
// end_run once, with the screen kept in launched mode.
Outcome run_simulator(Context& ctx, const SimulatorStart& input, SimulatorSession& session,
                      const RunObserver& observer = {});

}  // namespace htx
