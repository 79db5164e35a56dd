// A table row of the reading tests: a document in the builder's notation, a
// key script, and the name of the golden screen it must leave.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/golden.h"
#include "support/reading_run.h"

namespace htx::test {

struct ReadingCase {
  const char* name;
  std::string source;
  std::string script;
};

inline void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

inline std::string case_name(const testing::TestParamInfo<ReadingCase>& info) { return info.param.name; }

// Reads the case's document with its script and compares the last screen
// with the golden dump "<group>_<case>".
inline void expect_reading_screen(const char* group, const ReadingCase& c) {
  const ReadingResult result = read_document(c.source, c.script);
  ASSERT_TRUE(result.built) << result.error;
  expect_screen_matches_golden(result.dump, "reading", std::string(group) + "_" + c.name);
}

}  // namespace htx::test
