#include "engine/ui/printing.h"

namespace htx {

// The print dialog and the printer port are not built in yet.
bool print_card(Context&) { return false; }

}  // namespace htx
