// What the simulator brings to the shared engine: its message catalogue,
// its cards and action lists from the project's files, its own keys, and
// the status handed back to the authoring tool when the reading ends.
#pragma once

#include <memory>

#include "engine/loop/program_services.h"

namespace htx {

struct SimulatorSession;

ProgramServices simulator_services(std::shared_ptr<SimulatorSession> session);

}  // namespace htx
