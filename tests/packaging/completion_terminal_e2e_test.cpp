// The bash completion as a user meets it: an interactive bash in a real
// terminal (tmux) with the installed completion file loaded, Tab pressed
// after part of an option, a display kind, a reader option or a document.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/temp_dir.h"
#include "support/tmux_pane.h"

namespace htx::test {
namespace {

class CompletionInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmux_available()) << "tmux is needed (scripts/deps.sh installs it)";
    docs_.write("MANUAL.HTX", "");
    docs_.write("notes.txt", "");
    const std::string completion = std::string(HTX_SOURCE_DIR) + "/packaging/completion/htx.bash";
    const std::string rc = docs_.write("rc", "PS1='$ '\nsource " + shell_quote(completion) + "\n");
    // No inputrc of the machine's: Tab behaves as readline's defaults say.
    pane_ = std::make_unique<TmuxPane>(
        "cd " + shell_quote(docs_.path()) + " && INPUTRC=/dev/null HISTFILE=/dev/null " +
        "bash --noprofile --rcfile " + shell_quote(rc) + " -i");
    ASSERT_TRUE(pane_->wait_for("$")) << pane_->last_capture();
  }

  // Types `typed`, presses Tab (twice for the list of choices) and waits
  // for `shown`; the line is cleared afterwards.
  void expect_completion(const std::string& typed, const char* tabs, const std::string& shown) {
    pane_->send_literal(typed);
    pane_->send_keys(tabs);
    EXPECT_TRUE(pane_->wait_for(shown)) << typed << "\n" << pane_->last_capture();
    pane_->send_keys("C-c");
    pane_->send_keys("C-l");
  }

  TempDir docs_;
  std::unique_ptr<TmuxPane> pane_;
};

TEST_F(CompletionInTerminal, TabCompletesOptionsValuesAndDocuments) {
  expect_completion("reader --disp", "Tab", "$ reader --display");
  expect_completion("reader --display ega", "Tab Tab", "ega-mono");
  expect_completion("reader /n", "Tab Tab", "/nm");
  expect_completion("reader MAN", "Tab", "$ reader MANUAL.HTX");
  expect_completion("htxinspect --no", "Tab", "$ htxinspect --no-cards");
  expect_completion("htxbuild --first", "Tab", "$ htxbuild --first-volume-dir");
}

TEST_F(CompletionInTerminal, DocumentsAreOfferedWithoutOtherFiles) {
  expect_completion("reader ", "Tab Tab", "$ reader MANUAL.HTX");
  EXPECT_EQ(pane_->last_capture().find("notes.txt"), std::string::npos) << pane_->last_capture();
}

}  // namespace
}  // namespace htx::test
