// The one record of the open document and the current card.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

struct DocumentState {};

}  // namespace htx
