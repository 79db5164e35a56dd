// Start-up run in-process, for what a separate process cannot provoke.
#include "reader/startup.h"

#include <gtest/gtest.h>

#include "engine/document/appended_document.h"
#include "reader/reader_services.h"
#include "tools/builder/document_writer.h"
#include "support/document_fixture.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

TEST(ReaderStartupInProcess, RunningOutOfMemoryPrintsOnTheConsoleAndEndsWithOne) {
  TempDir dir;
  RunSettings settings;
  settings.working_dir = dir.path();
  HeadlessRun run("", settings);
  install_program_services(run.ctx, reader_services());
  testing::internal::CaptureStdout();
  EXPECT_EQ(run_reader(run.ctx, {"C:\\READER", {}, 100}), Outcome::done);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\r\nNot enough memory\r\n");
  EXPECT_EQ(run.end(), 1);
  EXPECT_EQ(run.machine.video_ram, pc::Machine().video_ram);  // the screen was never taken over
}

TEST(ReaderStartupInProcess, NoMouseOptionKeepsTheMouseUninitialised) {
  TempDir dir;
  build::DocumentPlan plan = simple_document(1, 1);
  build::BuiltDocument built;
  std::string error;
  ASSERT_TRUE(build::build_document(plan, built, error)) << error;
  dir.write("DOC.HTX", std::string(built.main.begin(), built.main.end()));
  for (const bool no_mouse : {false, true}) {
    RunSettings settings;
    settings.working_dir = dir.path();
    HeadlessRun run("", settings);
    install_program_services(run.ctx, reader_services());
    std::vector<std::string> args = {"DOC"};
    if (no_mouse) args.push_back("/NM");
    EXPECT_EQ(run_reader(run.ctx, {"C:\\READER", args}), Outcome::run_ended);
    EXPECT_EQ(run.end(), 0);
    EXPECT_EQ(run.ctx.input.mouse_state, no_mouse ? 0 : 1) << no_mouse;
  }
}

// A program file whose trailer promises a document it does not hold: too
// little after the start offset, or a start beyond the end of the file.
TEST(ReaderStartupInProcess, AppendedDocumentTooShortOrPastTheEndIsABadFile) {
  struct Case {
    const char* name;
    size_t document_bytes;  // what follows the program part
    uint32_t offset;        // where the trailer says the document starts
  };
  const Case cases[] = {
      {"ShorterThan256Bytes", 200, 3000},
      {"StartBeyondTheEnd", 200, 0x100000},
      {"StartJustPastTheEnd", 0, 3000 + kTrailerBytes + 1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string program(3000, 'M');
    program.append(c.document_bytes, 'D');
    const auto trailer = make_trailer(c.offset);
    program.append(trailer.begin(), trailer.end());
    dir.write("PROG.EXE", program);
    RunSettings settings;
    settings.working_dir = dir.path();
    HeadlessRun run("", settings);
    install_program_services(run.ctx, reader_services());
    EXPECT_EQ(run_reader(run.ctx, {"PROG.EXE", {}}), Outcome::run_ended) << c.name;
    // The box is still up when the input ends.
    EXPECT_NE(run.dump().find("Bad or missing file: PROG.EXE"), std::string::npos)
        << c.name << "\n" << run.dump();
    EXPECT_EQ(run.end(), 15) << c.name;
  }
}

}  // namespace
}  // namespace htx::test
