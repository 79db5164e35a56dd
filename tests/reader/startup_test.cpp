// Start-up run in-process, for what a separate process cannot provoke.
#include "reader/startup.h"

#include <gtest/gtest.h>

#include "reader/shutdown.h"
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

}  // namespace
}  // namespace htx::test
