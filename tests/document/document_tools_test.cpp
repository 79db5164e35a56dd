// htxbuild and htxinspect as a user runs them: what they write, what they
// say on standard error and the status they end with.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/run_reader.h"
#include "support/temp_dir.h"

namespace htx {
namespace {

struct ToolRun {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

std::string tool(const char* name) { return std::string(HTX_BINARY_DIR) + "/tools/" + name; }

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// Runs a tool with its arguments (each quoted for the shell) in `dir`.
ToolRun run_tool(const char* name, const std::vector<std::string>& args, const test::TempDir& dir) {
  std::string command = "cd " + quoted(dir.path()) + " && " + quoted(tool(name));
  for (const std::string& a : args) command += " " + quoted(a);
  command += " 2>" + quoted(dir.file("stderr.txt"));
  ToolRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = dir.read("stderr.txt");
  return r;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr const char* kTwoVolumes =
    "document BOOK\n"
    "title \"Book\"\n"
    "start 5 0\n"
    "entries volumes\n"
    "volumes 3\n"
    "topic 5\n"
    "card 0\n"
    "  line \"To {door 5 1|the far card}\"\n"
    "card 1 volume=1\n"
    "  section compressed\n"
    "  line \"Far, far away, far, far away\"\n"
    "card 2 volume=2\n"
    "  line \"Farther still\"\n";

TEST(DocumentTools, BuildThenInspectOneCard) {
  test::TempDir dir;
  dir.write("book.src", kTwoVolumes);
  const ToolRun built = run_tool("htxbuild", {"book.src"}, dir);
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.err, "");
  EXPECT_TRUE(dir.exists("BOOK.HTX") && dir.exists("BOOK.001") && dir.exists("BOOK.002"));

  const ToolRun shown = run_tool("htxinspect", {"BOOK.HTX", "--card", "5-2"}, dir);
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_TRUE(contains(shown.out, "card 1: type 1, volume 1")) << shown.out;
  EXPECT_TRUE(contains(shown.out, "Far, far away")) << shown.out;
  // Only that card: no header, no other card.
  EXPECT_FALSE(contains(shown.out, "header:")) << shown.out;
  EXPECT_FALSE(contains(shown.out, "card 0:")) << shown.out;
  EXPECT_EQ(run_tool("htxinspect", {"BOOK.HTX", "--card", "5", "1"}, dir).out, shown.out);
}

// Each case builds one source; errors end with status 1, warnings leave
// the document written and the status 0. Every message names the source
// file and the line to change.
struct BuilderCase {
  const char* name;
  const char* source;
  int status;
  const char* message;  // expected on standard error after "htxbuild: case.src: "; "" none
};

class BuilderMessages : public testing::TestWithParam<BuilderCase> {};

TEST_P(BuilderMessages, NameTheSourceAndLine) {
  const BuilderCase& c = GetParam();
  test::TempDir dir;
  dir.write("case.src", c.source);
  const ToolRun built = run_tool("htxbuild", {"case.src"}, dir);
  EXPECT_EQ(built.status, c.status) << built.err;
  if (*c.message) {
    EXPECT_TRUE(contains(built.err, std::string("htxbuild: case.src: ") + c.message)) << built.err;
  } else {
    EXPECT_EQ(built.err, "");
  }
  EXPECT_EQ(dir.exists("DOC.HTX"), c.status == 0);
}

constexpr const char* kCard = "topic 1\ncard 0\n  line \"text\"\n";

INSTANTIATE_TEST_SUITE_P(
    Builder, BuilderMessages,
    testing::Values(
        BuilderCase{"TitleTooLong", "title \"A title that is far too long for the header\"\ntopic 1\ncard 0\n  line \"x\"\n",
                    1, "line 1: document title longer than 40 characters"},
        BuilderCase{"PrintFileNameTooLong", "print-file \"MUCH-TOO-LONG.TXT\"\ntopic 1\ncard 0\n  line \"x\"\n", 1,
                    "line 1: print file name longer than 12 characters"},
        BuilderCase{"TopicTwice", "topic 1\ncard 0\n  line \"x\"\ntopic 1\ncard 1\n  line \"y\"\n", 1,
                    "line 4: topic 1 twice"},
        BuilderCase{"TopicOutOfRange", "topic 10000\ncard 0\n  line \"x\"\n", 1,
                    "line 1: topic 10000: topic numbers run from 1 to 9999"},
        BuilderCase{"CardTitleTooLong",
                    "topic 1\ncard 0\n  title \"0123456789012345678901234567890123456789012345678901234567890123456789\"\n"
                    "  line \"x\"\n",
                    1, "line 3: card title longer than 64 characters"},
        BuilderCase{"CardWithoutText", "topic 1\ncard 0\n  title \"Empty\"\n", 1,
                    "line 2: a text card needs at least one line"},
        BuilderCase{"CardInAMissingVolume", "volumes 2\nentries volumes\ntopic 1\ncard 0\n  line \"x\"\ncard 1 volume=5\n  line \"y\"\n",
                    1, "line 6: topic 1 card 1 is in volume 5, which the document does not have (volumes 2)"},
        BuilderCase{"CharacterCodePageLacks", "topic 1\ncard 0\n  line \"Zoë and Łódź\"\n", 1,
                    "line 3, column 17: \"Ł\" (U+0141) has no code page 437 character"},
        BuilderCase{"BytesThatAreNotUtf8", "topic 1\ncard 0\n  line \"caf\xE9\"\n", 1,
                    "line 3, column 12: byte E9 is not UTF-8 text (write \\xE9 for that byte)"},
        BuilderCase{"LinkToAMissingCard", "topic 1\ncard 0\n  line \"See {door 1 7|card seven}\"\n", 0,
                    "line 3: warning: link to card 1 7, which the document does not have"},
        BuilderCase{"NextCardThatIsNotThere", "topic 1\ncard 0\n  next 1 1\n  entry 9 9\n  line \"x\"\n", 0,
                    "line 3: warning: next card 1 1 is not in the document"},
        BuilderCase{"HelpCardThatIsNotThere", "help 4 0\ntopic 1\ncard 0\n  line \"x\"\n", 0,
                    "line 1: warning: help card 4 0 is not in the document"},
        BuilderCase{"ActionLinkNamesAListNotACard",
                    "topic 1\ncard 0\n  line \"{action 9 9|run}\"\naction-block\n  list 9 9 04 00 06 00 02 00\n", 0, ""},
        BuilderCase{"MissingStartCard", "start 2 0\ntopic 1\ncard 0\n  line \"x\"\n", 0,
                    "line 1: warning: start card 2 0 is not in the document"},
        BuilderCase{"MissingDefaultStartCard", "topic 3\ncard 0\n  line \"x\"\n", 0,
                    "warning: start card 1 0 is not in the document (the default: no start statement)"},
        BuilderCase{"EmptyDocument", "title \"Nothing yet\"\n", 0,
                    "warning: the document has no cards: the reader cannot open it"},
        BuilderCase{"LineWiderThanTheWindow",
                    "frame 1 1 0 0\ntopic 1\ncard 0\n"
                    "  line \"{door 1 0|Seventy-nine characters of link text, and more text to pass the framed window!!}\"\n",
                    0, "line 4: warning: line is 79 characters wide; the card window shows 78 and the rest is cut"},
        BuilderCase{"FieldsCountTheirWidth", "topic 1\ncard 0\n  line \"Name: {input 1 75}\"\n", 0,
                    "line 3: warning: line is 81 characters wide; the card window shows 80 and the rest is cut"}),
    [](const auto& info) { return info.param.name; });

TEST(DocumentTools, Utf8TextIsStoredInTheDocumentsCodePage) {
  test::TempDir dir;
  // An editor's byte-order mark first; "ü" is 81h and "☺" 01h in code page 437.
  dir.write("u.src", "\xEF\xBB\xBF" "document U\ntopic 1\ncard 0\n  line \"Grüße ☺\"\n");
  ASSERT_EQ(run_tool("htxbuild", {"u.src"}, dir).status, 0);
  const ToolRun shown = run_tool("htxinspect", {"U.HTX", "--card", "1-1"}, dir);
  EXPECT_TRUE(contains(shown.out, "Gr\\x81\\xE1e \\x01")) << shown.out;
}

TEST(DocumentTools, FilesThatCannotBeReadOrWrittenGiveTheReason) {
  test::TempDir dir;
  dir.write("mine.src", std::string("document MINE\n") + kCard);
  const ToolRun missing_dir = run_tool("htxbuild", {"mine.src", "-o", "out"}, dir);
  EXPECT_EQ(missing_dir.status, 1);
  EXPECT_EQ(missing_dir.err, "htxbuild: cannot write out/MINE.HTX: No such file or directory\n");
  const ToolRun no_source = run_tool("htxbuild", {"nothere.src"}, dir);
  EXPECT_EQ(no_source.status, 1);
  EXPECT_EQ(no_source.err, "htxbuild: cannot read nothere.src: No such file or directory\n");
  const ToolRun no_program = run_tool("htxbuild", {"mine.src", "--program", "noreader"}, dir);
  EXPECT_EQ(no_program.status, 1);
  EXPECT_TRUE(contains(no_program.err, "cannot read program noreader: No such file or directory")) << no_program.err;
}

TEST(DocumentTools, SelfContainedProgramIsExecutable) {
  test::TempDir dir;
  dir.write("mine.src", std::string("document MINE\n") + kCard);
  dir.make_dir("out");
  // Written over an old file without the execute bits, it still gets them.
  dir.write("out/MINE.EXE", "old");
  // A small program of the system's stands in for the reader (a sanitizer
  // build of the reader is too large to carry a document): what is checked
  // is that the file written runs, the document behind it notwithstanding.
  ASSERT_EQ(run_tool("htxbuild", {"mine.src", "-o", "out", "--program", "/bin/true"}, dir).status, 0);
  struct stat st {};
  ASSERT_EQ(stat(dir.file("out/MINE.EXE").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  const test::ReaderRun run = test::run_program_raw(dir.file("out/MINE.EXE"), {}, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
}

// The inspector's exit status says whether everything could be read; what
// could not is on standard error with the reader's text and the file.
struct InspectCase {
  const char* name;
  std::vector<std::string> args;  // after the document
  const char* remove;             // a file removed before the run, or null
  int status;
  const char* err;                // a part of standard error ("" for none at all)
};

class InspectorStatus : public testing::TestWithParam<InspectCase> {};

TEST_P(InspectorStatus, SaysWhatCouldNotBeRead) {
  const InspectCase& c = GetParam();
  test::TempDir dir;
  dir.write("book.src", kTwoVolumes);
  ASSERT_EQ(run_tool("htxbuild", {"book.src"}, dir).status, 0);
  if (c.remove) std::remove(dir.file(c.remove).c_str());
  std::vector<std::string> args = {dir.file("BOOK.HTX")};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ToolRun shown = run_tool("htxinspect", args, dir);
  EXPECT_EQ(shown.status, c.status) << shown.err;
  std::string expected = c.err;
  const size_t at = expected.find("DIR/");
  if (at != std::string::npos) expected.replace(at, 3, dir.path());
  if (expected.empty()) {
    EXPECT_EQ(shown.err, "");
  } else {
    EXPECT_TRUE(contains(shown.err, expected)) << shown.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inspector, InspectorStatus,
    testing::Values(
        InspectCase{"WholeDocument", {}, nullptr, 0, ""},
        InspectCase{"OneCard", {"--card", "5-3"}, nullptr, 0, ""},
        InspectCase{"CardTheDocumentLacks", {"--card", "5-9"}, nullptr, 1,
                    "htxinspect: topic 5 card 8 (5-9): the document has no such card"},
        InspectCase{"TopicTheDocumentLacks", {"--card", "7", "0"}, nullptr, 1,
                    "htxinspect: topic 7 card 0 (7-1): the document has no such card"},
        InspectCase{"MissingVolume", {}, "BOOK.002", 1,
                    "htxinspect: topic 5 card 2 (5-3): Unable to find DIR/BOOK.002"},
        InspectCase{"MissingVolumeOfTheCardAskedFor", {"--card", "5-2"}, "BOOK.001", 1,
                    "htxinspect: topic 5 card 1 (5-2): Unable to find DIR/BOOK.001"},
        InspectCase{"MissingDocument", {}, "BOOK.HTX", 1, "htxinspect: Unable to find DIR/BOOK.HTX"},
        InspectCase{"CardThatIsNoNumber", {"--card", "x", "y"}, nullptr, 2, "htxinspect: --card takes TOPIC-CARD"},
        InspectCase{"CardZeroInTheReadersForm", {"--card", "5-0"}, nullptr, 2, "htxinspect: --card takes"}),
    [](const auto& info) { return info.param.name; });

TEST(DocumentTools, DamagedDocumentGivesTheReadersText) {
  test::TempDir dir;
  dir.write("BAD.HTX", std::string(300, 'x'));
  const ToolRun shown = run_tool("htxinspect", {"BAD.HTX"}, dir);
  EXPECT_EQ(shown.status, 1);
  EXPECT_EQ(shown.out, "");
  EXPECT_EQ(shown.err, "htxinspect: File corrupted, or version incompatible (BAD.HTX)\n");
}

}  // namespace
}  // namespace htx
