// What the reader brings to the shared engine: its message catalogue and
// its menu bar (later its search, notepad, colour setup and text marking).
#pragma once

#include "engine/loop/program_services.h"

namespace htx {

ProgramServices reader_services();

}  // namespace htx
