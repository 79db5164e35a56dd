#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_reader.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace htx::test {
namespace {

TEST(ReaderHeadless, DumpShowsTheScreenWhenTheScriptRunsOut) {
  TempDir empty;  // no document: the run ends on the message box
  const ReaderRun run = run_reader({}, "wait:2\n", empty.path());
  EXPECT_EQ(run.status, 7) << run.output;
  const auto lines = lines_of(run.dump);
  ASSERT_EQ(lines.size(), 56u) << run.dump;
  EXPECT_EQ(lines[25], "");
  EXPECT_EQ(lines[51], "");
  EXPECT_EQ(lines[52], "mode 3");
  EXPECT_EQ(lines[53], "cursor hidden");  // the reader keeps the cursor off
  EXPECT_EQ(lines[54], "beeps 0");
  EXPECT_EQ(lines[55], "blink off");      // and shows bright backgrounds
}

TEST(ReaderHeadless, DumpIsWrittenWhenTheProgramEndsBeforeTakingTheScreen) {
  for (const char* version : {"/v", "-V"}) {
    const ReaderRun run = run_reader({version}, "Esc\n");
    EXPECT_EQ(run.status, 0) << run.output;
    const auto lines = lines_of(run.dump);
    ASSERT_EQ(lines.size(), 56u) << version << "\n" << run.dump;
    EXPECT_EQ(lines[0], std::string(80, ' '));
    std::string blank_attributes;
    for (int col = 0; col < 80; ++col) blank_attributes += "07";
    EXPECT_EQ(lines[26], blank_attributes);
    EXPECT_EQ(lines[52], "mode 3");
    EXPECT_EQ(lines[53], "cursor 0 0");
    EXPECT_EQ(lines[55], "blink on");  // the screen as the reader found it
  }
}

TEST(ReaderHeadless, DisplayKindGivesTheStartMode) {
  const struct {
    const char* kind;
    const char* mode;
  } cases[] = {{"mda", "mode 7"}, {"vga-mono", "mode 7"}, {"cga", "mode 3"}, {"ega", "mode 3"}};
  for (const auto& c : cases) {
    const ReaderRun run = run_reader({"--display", c.kind}, "");
    const auto lines = lines_of(run.dump);
    ASSERT_EQ(lines.size(), 56u) << c.kind << "\n" << run.output;
    EXPECT_EQ(lines[52], c.mode) << c.kind;
  }
}

TEST(ReaderHeadless, BadStartsGiveOneLineAndAFailingStatus) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--frobnicate"}, "unknown host option --frobnicate"},
      {{"--headless", "--keys", "/no/such/keys.txt"}, "cannot read the key script"},
      // Asking for the version does not hide a script that cannot be used.
      {{"--keys", "/no/such/keys.txt", "/v"}, "cannot read the key script"},
      {{"--headless", "--keys", "/no/such/keys.txt", "-V"}, "cannot read the key script"},
      {{"--headless", "--drive", "Q=/no/such/dir"}, "/no/such/dir"},
      {{"--display", "plasma"}, "unknown display kind"},
      {{}, "not a terminal"},  // no terminal here, and no --headless
  };
  for (const auto& c : cases) {
    const ReaderRun run = run_reader_raw(c.args);
    SCOPED_TRACE(c.says);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(lines_of(run.output).size(), 1u) << run.output;
  }
}

TEST(ReaderHeadless, HelpListsHostAndReaderOptions) {
  const ReaderRun run = run_reader_raw({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* word : {"--headless", "--keys", "--dump", "--display", "--drive", " nm ",
                           " ns ", " g ", " c ", " v ", "TOPIC-CARD"})
    EXPECT_NE(run.output.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace htx::test
