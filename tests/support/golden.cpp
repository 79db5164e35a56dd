#include "support/golden.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace htx::test {
namespace {

std::string current_test_name() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "Unknown";
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

bool read_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

bool write_file(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// 1-based number and text of the first line where the two differ.
std::string first_difference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    const bool he = static_cast<bool>(std::getline(e, le));
    const bool ha = static_cast<bool>(std::getline(a, la));
    if (!he && !ha) return "line endings differ";
    if (he != ha || le != la)
      return "line " + std::to_string(line) + ":\n  expected: " + (he ? le : "<end>") +
             "\n  actual:   " + (ha ? la : "<end>");
  }
}

}  // namespace

std::string golden_path(std::string_view area, std::string_view name) {
  return std::string(HTX_SOURCE_DIR) + "/tests/" + std::string(area) + "_data/expected/" +
         std::string(name) + ".dump";
}

void expect_screen_matches_golden(const std::string& dump_text, std::string_view area,
                                  std::string_view name) {
  const std::string test_name = name.empty() ? current_test_name() : std::string(name);
  const std::string path = golden_path(area, test_name);
  std::string expected;
  if (!read_file(path, expected)) {
    if (write_file(path, dump_text))
      ADD_FAILURE() << "no reference screen yet; wrote the candidate to " << path
                    << "\nread it, and commit it if it is right";
    else
      ADD_FAILURE() << "no reference screen and cannot write " << path;
    return;
  }
  if (expected == dump_text) return;
  const std::filesystem::path candidate = std::filesystem::path(HTX_BINARY_DIR) / "golden" /
                                          std::string(area) / (test_name + ".dump");
  write_file(candidate, dump_text);
  ADD_FAILURE() << "screen differs from " << path << " at "
                << first_difference(expected, dump_text) << "\nthis run's screen: "
                << candidate.string();
}

}  // namespace htx::test
