// The check the DOS name tables make of each case: the Linux file a DOS
// path was found as (or would be created as) against the one expected.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace htx::test {

// `relative` in `dir` ("" the directory itself), or no file at all (null).
inline void expect_linux_path(const std::optional<std::string>& found, const TempDir& dir, const char* relative) {
  if (!relative) {
    EXPECT_FALSE(found.has_value()) << *found;
    return;
  }
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, *relative ? dir.file(relative) : dir.path());
}

}  // namespace htx::test
