// Golden screen dumps: a test's screen compared with the reference kept in
// tests/<area>_data/expected/<Test>_<Case>.dump. A missing reference is
// written from the candidate and the test fails, so that someone reads the
// new file before it is committed.
#pragma once

#include <string>
#include <string_view>

namespace htx::test {

// `name` empty: the running test's "<Suite>_<Test>" (a parameterised test's
// "/" becomes "_"). A difference fails the test naming the first line that
// differs; the candidate is left in the build tree next to the reference's
// name for a look.
void expect_screen_matches_golden(const std::string& dump_text, std::string_view area,
                                  std::string_view name = {});

// Where the reference for `name` in `area` lives.
std::string golden_path(std::string_view area, std::string_view name);

}  // namespace htx::test
