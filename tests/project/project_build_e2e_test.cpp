// htxbuild --project as an author runs it: the project file and directory it
// writes from a document source, with the document beside it on request,
// and the source mistakes a project cannot hold.
#include <gtest/gtest.h>

#include "support/run_reader.h"
#include "support/temp_dir.h"

namespace htx {
namespace {

std::string htxbuild() { return std::string(HTX_BINARY_DIR) + "/tools/htxbuild"; }

constexpr const char* kSource = R"(document DEMO
title "Demo"
start 1 1
flags b=5
frame 0 1 2 0
title-bar
command-bar-on-top
extension "DOC"
top-bar-script "{^Quit|quit}"
project-line "GBAR=2"
topic 1
card 0
  line "One"
card 1
  line "Two"
action-block
  list 1 2
    JUMP 1 0
field-block
  field 4 type=1 max=8
)";

TEST(ProjectBuild, WritesTheProjectFileAndItsDirectory) {
  test::TempDir dir;
  dir.write("demo.src", kSource);
  const auto run = test::run_program_raw(htxbuild(), {"demo.src", "--project", "out"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("out/DEMO.PRJ: project of 1 topic file(s)"), std::string::npos) << run.output;
  EXPECT_EQ(dir.read("out/DEMO.PRJ"),
            "/ project DEMO, written by htxbuild\r\n"
            "TITLE=Demo\r\nHOME=1-2\r\nEXTENSION=DOC\r\nSCROLLALL=1\r\nFASTBUTTONS=1\r\n"
            "TBAR=1\r\nCBAR=2\r\nTFRAME=0120\r\nTBARSCR={^Quit|quit}\r\nGBAR=2\r\n");
  EXPECT_TRUE(dir.exists("out/DEMO/DIR1/CMP1.DOC"));
  EXPECT_EQ(dir.read("out/DEMO/FIELDS.DOC").substr(0, 3), "\xEC\x21\xED");
  EXPECT_EQ(dir.read("out/DEMO/STATUS.DOC").size(), 128u);
  EXPECT_FALSE(dir.exists("DEMO.HTX")) << "only the project, without -o";

  const auto both = test::run_program_raw(htxbuild(), {"demo.src", "--project", "p", "-o", "."}, dir.path());
  ASSERT_EQ(both.status, 0) << both.output;
  EXPECT_TRUE(dir.exists("p/DEMO.PRJ"));
  EXPECT_TRUE(dir.exists("DEMO.HTX"));
}

TEST(ProjectBuild, RefusesWhatAProjectCannotHold) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"topic 1\ncard 0\n  line \"x\"\naction-block\n  list 1 0\n    JUMP 1 0\n",
       "the action list 1-1 stands where a card is"},
      {"frame 3 0 0 0\ntopic 1\ncard 0\n  line \"x\"\n", "a project's frame lines are 0, 1 or 2"},
      {"topic 0\ncard 0\n  line \"x\"\n", "line 1: a project's topics are 1 to 9999"},
      {"extension \"HTML\"\ntopic 1\ncard 0\n  line \"x\"\n", "line 1: an extension has 3 characters"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.write("bad.src", c.source);
    const auto run = test::run_program_raw(htxbuild(), {"bad.src", "--project", "."}, dir.path());
    EXPECT_EQ(run.status, 1) << c.source;
    EXPECT_NE(run.output.find(std::string("htxbuild: bad.src: ") + c.message), std::string::npos) << run.output;
    EXPECT_FALSE(dir.exists("DOC.PRJ"));
  }
}

}  // namespace
}  // namespace htx
