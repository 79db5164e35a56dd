// The simulator's part of --help.
#pragma once

#include <string>

namespace htx {

std::string simulator_usage();

}  // namespace htx
