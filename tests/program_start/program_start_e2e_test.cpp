// Both programs start through one shared start: a host option that cannot
// be used is one line on standard error that names the program, with
// status 2, before any screen is taken; --help gives the program's own
// usage followed by the host options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_reader.h"
#include "support/text_lines.h"

namespace htx::test {
namespace {

struct Program {
  std::string name;
  std::string binary;
  std::string own_usage;  // a phrase only its own usage text has
};

std::vector<Program> programs() {
  return {{"reader", reader_binary(), "Usage: reader"},
          {"simulator", std::string(HTX_BINARY_DIR) + "/simulator/simulator", "Usage: simulator"}};
}

TEST(ProgramStart, AHostOptionThatCannotBeUsedIsOneLineNamingTheProgram) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--frobnicate"}, "unknown host option --frobnicate"},
      {{"--display", "plasma"}, "unknown display kind"},
      {{"--headless", "--keys", "/no/such/keys.txt"}, "cannot read the key script"},
      {{"--headless", "--drive", "Q=/no/such/dir"}, "/no/such/dir"},
  };
  for (const Program& program : programs()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(program.name + ": " + c.says);
      const ReaderRun run = run_program_raw(program.binary, c.args);
      EXPECT_EQ(run.status, 2);
      const std::vector<std::string> lines = lines_of(run.output);
      ASSERT_EQ(lines.size(), 1u) << run.output;
      EXPECT_EQ(lines[0].rfind(program.name + ": ", 0), 0u) << run.output;
      EXPECT_NE(lines[0].find(c.says), std::string::npos) << run.output;
    }
  }
}

TEST(ProgramStart, HelpGivesTheProgramsOwnUsageThenTheHostOptions) {
  for (const Program& program : programs()) {
    SCOPED_TRACE(program.name);
    const ReaderRun run = run_program_raw(program.binary, {"--help"});
    EXPECT_EQ(run.status, 0);
    const size_t own = run.output.find(program.own_usage);
    const size_t host = run.output.find("--headless");
    ASSERT_NE(own, std::string::npos) << run.output;
    ASSERT_NE(host, std::string::npos) << run.output;
    EXPECT_LT(own, host) << run.output;
  }
}

}  // namespace
}  // namespace htx::test
