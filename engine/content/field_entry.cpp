#include "engine/content/field_entry.h"

namespace htx {

// Fields are not read yet: nothing to edit.
bool enter_field(Context&, uint16_t) { return false; }

}  // namespace htx
