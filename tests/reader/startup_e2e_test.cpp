// The reader started for real, headless, on documents built for the test:
// which document it opens, the box a failed start shows and the exit status.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/document_fixture.h"
#include "support/run_reader.h"
#include "support/temp_dir.h"
#include "tools/builder/document_writer.h"
#include "tools/builder/program_copy.h"

namespace htx::test {
namespace {

// The first 25 lines of a dump: the text of the screen.
std::string screen_text(const std::string& dump) { return dump.substr(0, 25 * 81 * 3); }

// Two topics of two cards; each card says which one it is.
build::DocumentPlan labelled_document() {
  build::DocumentPlan plan = simple_document(2, 2);
  for (auto& topic : plan.topics)
    for (auto& card : topic.cards)
      card.sections[0].lines = {"Topic " + std::to_string(topic.number) + " card " +
                                std::to_string(card.index + 1)};
  return plan;
}

TEST(ReaderStartup, FailedStartsShowTheirMessageAndExitWithItsCode) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* shows;
  };
  const Case cases[] = {
      {"NoDocumentInTheDirectory", {}, 7, "Specify an HTX file created with Varkon"},
      {"NamedDocumentMissing", {"missing"}, 4, "Unable to find missing.htx"},  // as typed
      {"TooShort", {"short.htx"}, 15, "Bad or missing file: SHORT.HTX"},
      {"NotADocument", {"noise"}, 8, "File corrupted, or version incompatible"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (!c.args.empty()) {
      dir.write("SHORT.HTX", std::string(255, 'x'));
      dir.write("noise.htx", std::string(2000, '\x5A'));
    }
    const ReaderRun run = run_reader(c.args, "", dir.path());
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.output;
    EXPECT_NE(screen_text(run.dump).find(c.shows), std::string::npos) << c.name << "\n" << run.dump;
  }
}

// Each case has its document where only the rule under test can find it:
// a name taken wrongly ends on "unable to find" (4) or on no document (7).
TEST(ReaderStartup, OpensTheNamedOrTheFirstDocumentAtTheRightCard) {
  struct Case {
    const char* name;
    const char* document;  // where the document is written
    std::vector<std::string> args;
    const char* shows;
  };
  const Case cases[] = {
      {"FirstHtxOfTheDirectory", "manual.htx", {}, "Topic 1 card 1"},
      {"NameWithoutExtension", "sub/SECOND.HTX", {"sub/second"}, "Topic 1 card 1"},
      {"LinuxPathWithDotInDirectory", "docs.v2/third.htx", {"./docs.v2/third"}, "Topic 1 card 1"},
      {"AbsoluteLinuxPath", "docs.v2/third.htx", {"@/docs.v2/third.htx"}, "Topic 1 card 1"},
      {"TxtNameFallsBackToFirstHtx", "FIRST.HTX", {"readme.txt"}, "Topic 1 card 1"},
      {"CardArgument", "FIRST.HTX", {"2-2"}, "Topic 2 card 2"},
      {"CardArgumentWithOtherCharacters", "FIRST.HTX", {"t2-c1"}, "Topic 2 card 1"},
      {"CardArgumentOfAMissingCardFallsBackToTheStart", "FIRST.HTX", {"9-4"}, "Topic 1 card 1"},
      {"CardArgumentBeforeTheName", "sub/SECOND.HTX", {"2-2", "sub/SECOND.HTX"}, "Topic 2 card 2"},
  };
  build::BuiltDocument built;
  std::string error;
  ASSERT_TRUE(build::build_document(labelled_document(), built, error)) << error;
  for (const Case& c : cases) {
    TempDir dir;
    dir.write(c.document, std::string(built.main.begin(), built.main.end()));
    std::vector<std::string> args = c.args;
    for (auto& a : args)
      if (a[0] == '@') a = dir.path() + a.substr(1);
    const ReaderRun run = run_reader(args, "", dir.path());
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output << run.dump;
    EXPECT_NE(screen_text(run.dump).find(c.shows), std::string::npos) << c.name << "\n" << run.dump;
  }
}

TEST(ReaderStartup, VersionOptionPrintsTheVersionAndEndsAtOnce) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"/V"}, {"manual.htx", "/zz", "-v", "/nm"}}) {
    const ReaderRun run = run_reader(args, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "\r\nVersion 2.11 \r\n");
  }
}

TEST(ReaderStartup, VersionOptionNeedsNoTerminal) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"/v"}, {"manual.htx", "-V"}}) {
    const ReaderRun run = run_reader_raw(args);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "\r\nVersion 2.11 \r\n");
  }
}

class SelfContainedProgram : public ::testing::Test {
 protected:
  // A copy of the reader carrying a two-topic document, as htxbuild's
  // --program option makes it.
  std::string make_program(bool damage_header) {
    build::DocumentPlan plan = labelled_document();
    plan.name = "TOUR";
    // The reader copy, stripped as htxbuild strips it when it is too large
    // for a document to be appended.
    std::string error;
    build::Bytes program;
    EXPECT_TRUE(build::read_program_copy(reader_binary(), program, error)) << error;
    plan.program = program;
    build::BuiltDocument built;
    EXPECT_TRUE(build::build_document(plan, built, error)) << error;
    if (damage_header) built.main[built.base_offset] ^= 0xFF;
    EXPECT_TRUE(build::write_document_files(plan, built, dir.path(), "", error)) << error;
    const std::string path = dir.file("TOUR.EXE");
    chmod(path.c_str(), 0755);
    return path;
  }
  TempDir dir;
};

TEST_F(SelfContainedProgram, OpensItsOwnDocumentAndIgnoresNames) {
  const std::string program = make_program(false);
  const ReaderRun run = run_program(program, {"OTHER.HTX", "2-1"}, "", dir.path());
  EXPECT_EQ(run.status, 0) << run.output << run.dump;
  EXPECT_NE(screen_text(run.dump).find("Topic 2 card 1"), std::string::npos) << run.dump;
}

TEST_F(SelfContainedProgram, DamagedAppendedDocumentIsReportedAsCorrupted) {
  const std::string program = make_program(true);
  const ReaderRun run = run_program(program, {}, "", dir.path());
  EXPECT_EQ(run.status, 8) << run.output;
  EXPECT_NE(screen_text(run.dump).find("File corrupted, or version incompatible"),
            std::string::npos)
      << run.dump;
}

// Started from a directory that no mapped drive holds, the program still
// finds the document it carries.
TEST_F(SelfContainedProgram, FindsItsDocumentOutsideEveryMappedDrive) {
  const std::string program = make_program(false);
  TempDir elsewhere;
  const ReaderRun run = run_program(program, {"--drive", "C=" + elsewhere.path()}, "",
                                    elsewhere.path());
  EXPECT_EQ(run.status, 0) << run.output << run.dump;
  EXPECT_NE(screen_text(run.dump).find("Topic 1 card 1"), std::string::npos) << run.dump;
}

}  // namespace
}  // namespace htx::test
