// What the host options add to a run of the real reader, whichever backend
// shows it: the sound log and the dump, and what happens when they cannot
// be written.
#include <gtest/gtest.h>

#include <string>

#include "support/run_reader.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

TEST(ReaderSoundLog, EveryBeepIsOneLineOfTickHertzAndMilliseconds) {
  TempDir temp;
  const std::string log = temp.file("sound.log");
  // Return with nothing to return to is refused with the beep, twice. The
  // first key comes at tick 1 and its beep lasts to tick 3; the poll that
  // takes the wait is tick 4, the wait ends at 9, the next key comes at 10.
  const ReaderRun run = run_reader({"--sound-log", log, "TOUR.HTX"}, "Backspace wait:5 Backspace",
                                   samples_dir());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(temp.read("sound.log"), "1 55 110\n10 55 110\n");
  EXPECT_NE(run.dump.find("beeps 2\n"), std::string::npos);
}

TEST(ReaderSoundLog, AFileThatCannotBeCreatedIsAHostError) {
  const ReaderRun run =
      run_reader_raw({"--headless", "--sound-log", "/no/such/dir/sound.log"}, samples_dir());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output,
            "reader: cannot write the sound log /no/such/dir/sound.log: No such file or directory\n");
}

TEST(ReaderDump, ADumpThatCannotBeWrittenEndsWithStatusTwo) {
  TempDir temp;
  const std::string script = temp.write("keys", "wait:2");
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--dump", "/no/such/dir/end.dump"},
       "reader: cannot write the screen dump /no/such/dir/end.dump: No such file or directory\n"},
      {{"--dump", temp.path()},
       "reader: cannot write the screen dump " + temp.path() + ": Is a directory\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--headless", "--keys", script};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("TOUR.HTX");
    const ReaderRun run = run_reader_raw(args, samples_dir());
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_EQ(run.output, c.says);
  }
}

TEST(ReaderDump, AScriptDumpThatCannotBeWrittenEndsTheRunThere) {
  TempDir temp;
  const std::string script =
      temp.write("keys", "dump:/no/such/dir/early.dump Backspace wait:2 Backspace");
  const ReaderRun run = run_reader_raw(
      {"--headless", "--keys", script, "--dump", temp.file("end.dump"), "TOUR.HTX"}, samples_dir());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output,
            "reader: cannot write the screen dump /no/such/dir/early.dump: No such file or "
            "directory\n");
  // The keys after it never reached the reader.
  EXPECT_NE(temp.read("end.dump").find("beeps 0\n"), std::string::npos);
}

}  // namespace
}  // namespace htx::test
