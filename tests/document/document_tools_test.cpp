// htxbuild and htxinspect as a user runs them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace htx {
namespace {

struct Result {
  int status;
  std::string out;
};

Result run(const std::string& command) {
  Result r{-1, {}};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string tool(const char* name) { return std::string(HTX_BINARY_DIR) + "/tools/" + name; }

TEST(DocumentTools, BuildThenInspect) {
  if (!std::filesystem::exists(tool("htxbuild")) || !std::filesystem::exists(tool("htxinspect")))
    FAIL() << "htxbuild and htxinspect were not built next to the tests";
  test::TempDir dir;
  dir.write("book.src",
            "document BOOK\n"
            "title \"Book\"\n"
            "entries volumes\n"
            "volumes 2\n"
            "topic 5\n"
            "card 0\n"
            "  line \"To {door 5 1|the far card}\"\n"
            "card 1 volume=1\n"
            "  section compressed\n"
            "  line \"Far, far away, far, far away\"\n");
  const Result built = run(tool("htxbuild") + " " + dir.file("book.src") + " -o " + dir.path());
  ASSERT_EQ(built.status, 0) << built.out;
  EXPECT_TRUE(dir.exists("BOOK.HTX"));
  EXPECT_TRUE(dir.exists("BOOK.001"));
  const Result shown = run(tool("htxinspect") + " " + dir.file("BOOK.HTX") + " --card 5 1");
  ASSERT_EQ(shown.status, 0) << shown.out;
  EXPECT_NE(shown.out.find("topic 5:"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("card 1: type 1, volume 1"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("Far, far away"), std::string::npos) << shown.out;
}

TEST(DocumentTools, ErrorsExitNonZero) {
  if (!std::filesystem::exists(tool("htxbuild")) || !std::filesystem::exists(tool("htxinspect")))
    FAIL() << "htxbuild and htxinspect were not built next to the tests";
  test::TempDir dir;
  dir.write("bad.src", "topic 1\ncard 0\n  line \"{nowhere}\"\n");
  const Result built = run(tool("htxbuild") + " " + dir.file("bad.src") + " -o " + dir.path());
  EXPECT_EQ(built.status, 1);
  EXPECT_NE(built.out.find("line 3"), std::string::npos) << built.out;
  dir.write("BAD.HTX", std::string(300, 'x'));
  const Result shown = run(tool("htxinspect") + " " + dir.file("BAD.HTX"));
  EXPECT_EQ(shown.status, 1);
  EXPECT_EQ(shown.out, "File corrupted, or version incompatible\n");
}

}  // namespace
}  // namespace htx
