// RUN and RUNBAT in the real reader: a document starts a program only when
// the user allows it (--programs yes, or ask and the answer), a refusal
// looks to the document like a program that did not run, and a DOS program
// that cannot run here fails with the reader's message.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

// Card 1-1 says the program ran, 1-2 that it did not. The second link
// asks the failed flag again, for runs that a message ended.
std::string program_document(const std::string& records) {
  const std::string tell = "    IF FAILED GOTO 1\n    JUMP 1 1\n    :1\n    JUMP 1 2\n";
  return "document PROGS\n"
         "topic 1\ncard 0\n  line \"{action 1 50|Start it} {action 1 51|Ask again}\"\n"
         "card 1\n  line \"It ran.\"\ncard 2\n  line \"It did not run.\"\n"
         "action-block\n  list 1 50\n" + records + tell + "  list 1 51\n" + tell;
}

class ProgramRun {
 public:
  explicit ProgramRun(const std::string& records) {
    std::string error;
    EXPECT_TRUE(build_source(program_document(records), dir.path(), error, dir.path())) << error;
    // A small program that leaves its arguments in a file.
    dir.write("mark.sh", "#!/bin/sh\necho \"$@\" >> ran.txt\n");
    chmod(dir.file("mark.sh").c_str(), 0755);
    // A DOS program: not one Linux can start, whatever its mode says.
    dir.write("GAME.EXE", std::string("MZ\x90\0\x03\0\0\0", 8) + std::string(200, '\0'));
    chmod(dir.file("GAME.EXE").c_str(), 0755);
  }

  ReaderRun read(const std::string& programs, const std::string& keys) {
    std::vector<std::string> args;
    if (!programs.empty()) args = {"--programs", programs};
    args.push_back("PROGS.HTX");
    return run_reader(args, keys, dir.path());
  }

  std::string screen(const ReaderRun& run) const { return run.dump.substr(0, 25 * 81); }

  TempDir dir;
};

const char* kRunMark = "    RUN \"MARK.SH\" \"one\" \"two words\"\n";

TEST(ProgramsE2E, YesRunsTheProgramWithItsArguments) {
  ProgramRun doc(kRunMark);
  const ReaderRun run = doc.read("yes", "Enter wait:1\n");
  EXPECT_EQ(doc.dir.read("ran.txt"), "one two words\n") << run.output;
  EXPECT_NE(doc.screen(run).find("It ran."), std::string::npos) << run.dump;
}

TEST(ProgramsE2E, NoRefusesWithoutAMessage) {
  ProgramRun doc(kRunMark);
  const ReaderRun run = doc.read("no", "Enter wait:1\n");
  EXPECT_FALSE(doc.dir.exists("ran.txt"));
  EXPECT_NE(doc.screen(run).find("It did not run."), std::string::npos) << run.dump;
}

TEST(ProgramsE2E, AskNamesTheProgramAndTakesTheAnswer) {
  const struct {
    const char* name;
    const char* answer;
    bool ran;
  } cases[] = {
      {"Yes", "\"y\"", true}, {"No", "\"n\"", false}, {"Always", "\"a\"", true},
      {"EscIsNo", "Esc", false}, {"EnterIsNo", "Enter", false}, {"TabToYesThenEnter", "Shift-Tab Enter", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun doc(kRunMark);
    const std::string question = doc.dir.file("question.dump");
    const ReaderRun run = doc.read("", "Enter dump:" + question + " " + c.answer + " wait:1\n");
    const std::string asked = doc.dir.read("question.dump").substr(0, 25 * 81);
    EXPECT_NE(asked.find("This document wants to start a program:"), std::string::npos) << asked;
    EXPECT_NE(asked.find("MARK.SH one two words"), std::string::npos) << asked;
    EXPECT_EQ(doc.dir.exists("ran.txt"), c.ran) << run.output;
    EXPECT_NE(doc.screen(run).find(c.ran ? "It ran." : "It did not run."), std::string::npos) << run.dump;
  }
}

TEST(ProgramsE2E, AnAnswerHoldsForTheRestOfTheRun) {
  // Yes for one program is asked once; Always covers every other one too.
  ProgramRun twice(std::string(kRunMark) + kRunMark);
  twice.read("ask", "Enter \"y\" wait:1\n");
  EXPECT_EQ(twice.dir.read("ran.txt"), "one two words\none two words\n");

  ProgramRun other(std::string(kRunMark) + "    RUN \"MARK.SH\" \"other\"\n");
  other.read("ask", "Enter \"a\" wait:1\n");
  EXPECT_EQ(other.dir.read("ran.txt"), "one two words\nother\n");
}

TEST(ProgramsE2E, CommandLineGoesThroughTheInterpreter) {
  ProgramRun doc("    RUNBAT \"echo batch >> ran.txt\"\n");
  const ReaderRun run = doc.read("yes", "Enter wait:1\n");
  EXPECT_EQ(doc.dir.read("ran.txt"), "batch\n") << run.output;
  EXPECT_NE(doc.screen(run).find("It ran."), std::string::npos) << run.dump;
}

TEST(ProgramsE2E, DosProgramFailsAsOneThatCannotStart) {
  for (const char* program : {"GAME.EXE", "MISSING.COM"}) {
    SCOPED_TRACE(program);
    ProgramRun doc(std::string("    RUN \"") + program + "\"\n");
    const std::string message = doc.dir.file("message.dump");
    // The message ends the list; the failed flag stays for the next one.
    const ReaderRun run = doc.read("yes", "Enter dump:" + message + " Enter Tab Enter wait:1\n");
    const std::string shown = doc.dir.read("message.dump").substr(0, 25 * 81);
    EXPECT_NE(shown.find("Unable to find or execute"), std::string::npos) << shown;
    EXPECT_NE(shown.find(program), std::string::npos) << shown;
    EXPECT_NE(doc.screen(run).find("It did not run."), std::string::npos) << run.dump;
  }
}

}  // namespace
}  // namespace htx::test
