// The reader's own command line for --help (main adds the host options).
#pragma once

#include <string>

namespace htx {

std::string reader_usage();

}  // namespace htx
