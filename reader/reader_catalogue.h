// The reader's message catalogue: its fragments, fixed texts and the
// recipes of its error messages. The reader installs it with its services.
#pragma once

#include "engine/ui/catalogue.h"

namespace htx {

const Catalogue& reader_catalogue();

}  // namespace htx
