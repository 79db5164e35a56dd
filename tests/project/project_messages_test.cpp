// What the author reads: the simulator's catalogue composes the codes and
// texts the project code leaves into the messages it shows.
#include <gtest/gtest.h>

#include "engine/project/bar_script.h"
#include "engine/project/topic_files.h"
#include "engine/ui/catalogue.h"
#include "engine/ui/messages.h"
#include "support/project_fixture.h"

namespace htx {
namespace {

std::string shown(const Context& ctx) {
  return compose_message(simulator_catalogue(), ctx.last_error, "", ctx.current_file_name, ctx.error_text).text;
}

TEST(ProjectMessages, NameTheCardOrTheScriptThatIsWrong) {
  test::ProjectRun run;
  ASSERT_TRUE(run.build("document DEMO\ntopic 12\ncard 0\n  line \"x\"\n")) << run.error;
  ASSERT_TRUE(run.open());
  bool single;
  EXPECT_EQ(locate_sim_card(*run.ctx, run.project, 12, 4, single), 0u);
  EXPECT_EQ(shown(*run.ctx), "Card 12-5.HTX has not been compiled");

  ProjectSettings s;
  s.tbar_script = "ab {Go|nowhere} {Ok|home}";
  std::vector<BarButton> buttons;
  EXPECT_FALSE(compile_buttons(*run.ctx, s, buttons));
  EXPECT_EQ(shown(*run.ctx), "Layout error: button script {Go|nowhere} {Ok|home}");
  EXPECT_FALSE(compile_bar_string(*run.ctx, "ab {He}llo|home}"));
  EXPECT_EQ(shown(*run.ctx), "Error in button: {He");
}

}  // namespace
}  // namespace htx
