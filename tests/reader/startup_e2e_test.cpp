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

namespace htx::test {
namespace {

// The first 25 lines of a dump: the text of the screen.
std::string screen_text(const std::string& dump) { return dump.substr(0, 25 * 81 * 3); }

build::Bytes file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return build::Bytes(std::istreambuf_iterator<char>(in), {});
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
      {"NamedDocumentMissing", {"missing"}, 4, "Unable to find MISSING.HTX"},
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
TEST(ReaderStartup, OpensTheNamedOrTheFirstDocumentAndEndsCleanly) {
  struct Case {
    const char* name;
    const char* document;  // where the document is written
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"FirstHtxOfTheDirectory", "manual.htx", {}},
      {"NameWithoutExtension", "sub/SECOND.HTX", {"sub/second"}},
      {"LinuxPathWithDotInDirectory", "docs.v2/third.htx", {"./docs.v2/third"}},
      {"AbsoluteLinuxPath", "docs.v2/third.htx", {"@/docs.v2/third.htx"}},
      {"TxtNameFallsBackToFirstHtx", "FIRST.HTX", {"readme.txt"}},
      {"CardArgumentOfAMissingCardFallsBackToTheStart", "FIRST.HTX", {"9-4"}},
      {"CardArgumentBeforeTheName", "sub/SECOND.HTX", {"2-2", "sub/SECOND.HTX"}},
  };
  build::BuiltDocument built;
  std::string error;
  ASSERT_TRUE(build::build_document(simple_document(2, 2), built, error)) << error;
  for (const Case& c : cases) {
    TempDir dir;
    dir.write(c.document, std::string(built.main.begin(), built.main.end()));
    std::vector<std::string> args = c.args;
    for (auto& a : args)
      if (a[0] == '@') a = dir.path() + a.substr(1);
    const ReaderRun run = run_reader(args, "", dir.path());
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output << run.dump;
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

class SelfContainedProgram : public ::testing::Test {
 protected:
  // A copy of the reader carrying a two-topic document, as htxbuild's
  // --program option makes it.
  std::string make_program(bool damage_header) {
    build::DocumentSpec spec = simple_document(2, 2);
    spec.name = "TOUR";
    spec.program = file_bytes(reader_binary());
    build::BuiltDocument built;
    std::string error;
    EXPECT_TRUE(build::build_document(spec, built, error)) << error;
    if (damage_header) built.main[built.base_offset] ^= 0xFF;
    EXPECT_TRUE(build::write_document_files(spec, built, dir.path(), "", error)) << error;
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
}

TEST_F(SelfContainedProgram, DamagedAppendedDocumentIsReportedAsCorrupted) {
  const std::string program = make_program(true);
  const ReaderRun run = run_program(program, {}, "", dir.path());
  EXPECT_EQ(run.status, 8) << run.output;
  EXPECT_NE(screen_text(run.dump).find("File corrupted, or version incompatible"),
            std::string::npos)
      << run.dump;
}

}  // namespace
}  // namespace htx::test
