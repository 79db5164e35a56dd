// The lines of a text a test reads back: a screen dump, a program's output,
// a log.
#pragma once

#include <string>
#include <vector>

namespace htx::test {

// Without their newlines; a last line without one counts too.
std::vector<std::string> lines_of(const std::string& text);

// Line `n` (from 0); "" past the end.
std::string line_of(const std::string& text, int n);

}  // namespace htx::test
