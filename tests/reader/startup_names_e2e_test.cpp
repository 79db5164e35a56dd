// The reader's own command line as a Linux user meets it: the usage asked
// for in the reader's words, a directory or a DOS drive path as the
// document name, a document that cannot be started, and the message of a
// failed start left on standard error once the screen is restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/golden.h"
#include "support/run_reader.h"
#include "support/temp_dir.h"
#include "tools/builder/document_writer.h"
#include "tools/builder/source_parser.h"

namespace htx::test {
namespace {

std::string screen_text_of(const std::string& dump) { return dump.substr(0, 25 * 81 * 3); }

// A one-card document whose card says `text`, written as `relative`.
void write_document(const TempDir& dir, const std::string& relative, const std::string& text,
                    const std::string& start = "1 0") {
  build::DocumentPlan plan;
  build::BuiltDocument built;
  std::string error;
  const std::string source = "start " + start + "\ntopic 1\ncard 0\n  line \"" + text + "\"\n";
  ASSERT_TRUE(build::parse_document_source(source, dir.path(), plan, error) &&
              build::build_document(plan, built, error))
      << error;
  dir.write(relative, std::string(built.main.begin(), built.main.end()));
}

TEST(ReaderCommandLine, HelpWordsShowTheUsage) {
  const ReaderRun help = run_reader_raw({"--help"});
  ASSERT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("Exit status:"), std::string::npos) << help.output;
  for (const char* word : {"-h", "/?", "-H", "/h"}) {
    const ReaderRun run = run_reader_raw({"manual.htx", word});
    EXPECT_EQ(run.status, 0) << word;
    EXPECT_EQ(run.output, help.output) << word;
  }
}

TEST(ReaderCommandLine, DirectoryOpensItsFirstDocument) {
  TempDir dir;
  write_document(dir, "books/b.htx", "Second by name");
  write_document(dir, "books/A.HTX", "First by name");
  dir.make_dir("empty");
  const ReaderRun opened = run_reader({"books"}, "", dir.path());
  EXPECT_EQ(opened.status, 0) << opened.output;
  EXPECT_NE(screen_text_of(opened.dump).find("First by name"), std::string::npos) << opened.dump;
  const ReaderRun absolute = run_reader({dir.file("books/")}, "", dir.path());
  EXPECT_NE(screen_text_of(absolute.dump).find("First by name"), std::string::npos) << absolute.dump;
  // A directory without one is a start without a document.
  const ReaderRun none = run_reader({"empty"}, "", dir.path());
  EXPECT_EQ(none.status, 7) << none.output;
}

TEST(ReaderCommandLine, DriveLetterPathIsADosPath) {
  TempDir dir;
  write_document(dir, "cd/TOUR.HTX", "On the CD");
  dir.make_dir("elsewhere");
  // Only D: is mapped, so the working directory lies on no drive: a name
  // joined to it would name nothing.
  for (const char* name : {"D:\\TOUR.HTX", "d:\\tour", "D:TOUR.HTX"}) {
    const ReaderRun run = run_reader({"--drive", "D=" + dir.file("cd"), name}, "", dir.file("elsewhere"));
    EXPECT_EQ(run.status, 0) << name << "\n" << run.output;
    EXPECT_NE(screen_text_of(run.dump).find("On the CD"), std::string::npos) << name << "\n" << run.dump;
  }
}

// After the screen is restored, the message of the error that ended the
// start is one line on standard error; a normal end writes nothing there.
TEST(ReaderCommandLine, FailedStartLeavesItsMessageOnStandardError) {
  TempDir dir;
  dir.write("SHORT.HTX", std::string(255, 'x'));
  write_document(dir, "good.htx", "Fine");
  write_document(dir, "nostart.htx", "Never shown", "2 0");
  dir.make_dir("books");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string line;
  };
  const Case cases[] = {
      {{dir.file("books/manual")}, 4, "reader: Unable to find " + dir.file("books/manual.htx") + "\n"},
      {{"Missing"}, 4, "reader: Unable to find Missing.HTX\n"},
      {{"short.htx"}, 15, "reader: Bad or missing file: SHORT.HTX\n"},
      {{"nostart"}, 4, "reader: Unable to find card 2-1 in nostart.htx\n"},
      {{"good"}, 0, ""},
  };
  for (const Case& c : cases) {
    const ReaderRun run = run_reader(c.args, "", dir.path());
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_EQ(run.output, c.line) << c.args[0];
  }
}

// What the user sees: the start card's message in the box, and a long
// name typed for a document that is not there, whole over the lines it
// needs.
TEST(ReaderCommandLine, StartCardTheDocumentLacks) {
  TempDir dir;
  write_document(dir, "guide.htx", "Never shown", "7 2");
  const ReaderRun run = run_reader({"guide"}, "", dir.path());
  EXPECT_EQ(run.status, 4);
  expect_screen_matches_golden(run.dump, "reader");
}

TEST(ReaderCommandLine, LongNameOfAMissingDocument) {
  TempDir dir;
  const ReaderRun run = run_reader(
      {"archive/of/the/manuals/second-edition/revised-and-enlarged/chapters/appendices/reference/manual"}, "",
      dir.path());
  EXPECT_EQ(run.status, 4);
  expect_screen_matches_golden(run.dump, "reader");
}

}  // namespace
}  // namespace htx::test
