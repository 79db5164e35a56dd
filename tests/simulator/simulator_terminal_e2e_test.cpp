// The sample project of the tour opened in a real terminal, as an author
// meets it: the first card, a link followed, the author's keys, and the
// status file written when Alt-F4 hands the card back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"
#include "support/tmux_pane.h"

namespace htx::test {
namespace {

std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SimulatorTerminal, OpensTheSampleProjectAndHandsTheCardBack) {
  HTX_REQUIRE_TMUX();
  const std::filesystem::path samples = std::string(HTX_BINARY_DIR) + "/samples";
  ASSERT_TRUE(std::filesystem::exists(samples / "SIMTOUR.PRJ")) << "the sample project is built with the samples";
  const std::string simulator = std::string(HTX_BINARY_DIR) + "/simulator/simulator";
  // A copy, so that the status file written is this test's own.
  TempDir temp;
  const std::filesystem::path work = temp.path();
  std::filesystem::copy(samples / "SIMTOUR.PRJ", work / "SIMTOUR.PRJ");
  std::filesystem::copy(samples / "SIMTOUR.ANS", work / "SIMTOUR.ANS");
  std::filesystem::copy(samples / "SIMTOUR", work / "SIMTOUR", std::filesystem::copy_options::recursive);
  const std::string before = read_all(work / "SIMTOUR" / "STATUS.HTX");
  ASSERT_GE(before.size(), 128u);

  TmuxPane run("cd " + shell_quote(work.string()) + " && LANG=C.UTF-8 " + shell_quote(simulator) +
               " SIMTOUR; echo EXIT=$?");
  ASSERT_TRUE(run.wait_for("A project of the tour")) << run.last_capture();
  ASSERT_TRUE(run.wait_for("The author's keys")) << run.last_capture();
  run.send_keys("Enter");  // the first link
  ASSERT_TRUE(run.wait_for("Shift-Alt-M")) << run.last_capture();
  run.send_keys("Escape");
  ASSERT_TRUE(run.wait_for("Here we use our imagination...")) << run.last_capture();
  run.send_keys("Enter");
  ASSERT_TRUE(eventually([&] { return run.capture().find("Here we use our") == std::string::npos; }))
      << run.last_capture();
  run.send_keys("M-F4");
  ASSERT_TRUE(eventually([&] { return run.capture_with_history().find("EXIT=0") != std::string::npos; }))
      << run.capture_with_history();
  const std::string after = read_all(work / "SIMTOUR" / "STATUS.HTX");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(122, 6), std::string("\0\1\0\2\0\1", 6));  // topic 1, card 2, line 1
}

}  // namespace
}  // namespace htx::test
