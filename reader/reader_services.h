// What the reader brings to the shared engine: its message catalogue and
// its menu bar, keyword search (later its notepad, colour setup and text
// marking).
#pragma once

#include "engine/loop/program_services.h"
#include "reader/search/search_session.h"

namespace htx {

ProgramServices reader_services(WordIndexMode word_index = WordIndexMode::kAuto);

}  // namespace htx
