// Keyword search as the reader hands it to the reading loop: the dialog,
// the next and previous hit of the current word, and clearing the hilite.
#pragma once

#include <functional>
#include <optional>

#include "engine/loop/program_services.h"
#include "reader/search/search_session.h"

namespace htx {

std::function<std::optional<SearchHit>(Context&, Command)> reader_search(WordIndexMode mode);

}  // namespace htx
