// Configuration file (user colours, printer settings, display choice), the
// document's INI file and the project file's resource path.
#pragma once

#include <cstdint>

namespace htx {

struct Context;

struct ConfigState {
  uint8_t ConfigFlags = 0;
};

}  // namespace htx
