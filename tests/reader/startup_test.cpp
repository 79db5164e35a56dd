// Start-up run in-process, for what a separate process cannot provoke.
#include "reader/startup.h"

#include <gtest/gtest.h>

#include "reader/shutdown.h"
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
  run.ctx.shutdown = [](Context& ctx) { HeadlessRun::end_with(ctx, shutdown_steps(ctx)); };
  testing::internal::CaptureStdout();
  const auto status = run.run([](Context& ctx) { run_reader(ctx, {"C:\\READER", {}, 100}); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\r\nNot enough memory\r\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.machine.video_ram, pc::Machine().video_ram);  // the screen was never taken over
}

TEST(ReaderStartupInProcess, NoMouseOptionKeepsTheMouseUninitialised) {
  TempDir dir;
  build::DocumentSpec spec = simple_document(1, 1);
  build::BuiltDocument built;
  std::string error;
  ASSERT_TRUE(build::build_document(spec, built, error)) << error;
  dir.write("DOC.HTX", std::string(built.main.begin(), built.main.end()));
  for (const bool no_mouse : {false, true}) {
    RunSettings settings;
    settings.working_dir = dir.path();
    HeadlessRun run("", settings);
    run.ctx.shutdown = [](Context& ctx) { HeadlessRun::end_with(ctx, shutdown_steps(ctx)); };
    std::vector<std::string> args = {"DOC"};
    if (no_mouse) args.push_back("/NM");
    EXPECT_EQ(run.run([&](Context& ctx) { run_reader(ctx, {"C:\\READER", args}); }), 0);
    EXPECT_EQ(run.ctx.input.mouse_state, no_mouse ? 0 : 1) << no_mouse;
  }
}

}  // namespace
}  // namespace htx::test
