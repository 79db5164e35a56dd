// The notepad in a real terminal (tmux): a note typed, closed and on disk,
// shown again when the notepad opens again, and an unsaved change kept when
// the reader is told to end with SIGTERM, which still ends it.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <string>

#include "support/source_document.h"
#include "support/temp_dir.h"
#include "support/tmux_pane.h"

namespace htx::test {
namespace {

const char* const kNoteSource = R"(document NOTE
topic 1
card 0
  line "Wiring the relay"
  line "{door 1 0|Here again}"
)";

std::string reader_path() { return std::string(HTX_BINARY_DIR) + "/reader/reader"; }

// Opens a menu item from the bar: Esc, then each hot letter once the
// screen shows what it opens.
void choose(TmuxPane& pane, const std::string& letters, const std::string& shows) {
  pane.send_keys("Escape");
  ASSERT_TRUE(pane.wait_for("Options")) << pane.last_capture();
  for (char letter : letters) pane.send_literal(std::string(1, letter));
  ASSERT_TRUE(pane.wait_for(shows)) << pane.last_capture();
}

TEST(NotepadTerminal, ANoteIsSavedReopenedAndKeptWhenSigtermEndsTheReader) {
  HTX_REQUIRE_TMUX();
  TempDir dir;
  std::string error;
  ASSERT_TRUE(build_source(kNoteSource, dir.path(), error, dir.path())) << error;
  const std::string run = "echo $$ > reader.pid; exec " + shell_quote(reader_path()) + " NOTE.HTX";
  TmuxPane pane("cd " + shell_quote(dir.path()) + " && LANG=C.UTF-8 sh -c " + shell_quote(run) +
                "; echo ended $?");
  ASSERT_TRUE(pane.wait_for("Wiring the relay")) << pane.last_capture();

  // No notes yet: the notepad opens on its menu; New takes the card's line.
  choose(pane, "rn", "Close Notepad");
  pane.send_literal("n");
  ASSERT_TRUE(pane.wait_for("Topic:")) << pane.last_capture();
  pane.send_keys("Enter");
  pane.send_literal("typed in a terminal");
  ASSERT_TRUE(pane.wait_for("typed in a terminal")) << pane.last_capture();
  pane.send_keys("Escape");
  ASSERT_TRUE(pane.wait_for("Close Notepad")) << pane.last_capture();
  pane.send_literal("c");
  // The note is written before its directory line: wait for both.
  EXPECT_TRUE(eventually([&] { return dir.read("0001.TXT") == "typed in a terminal\r\n"; }));
  EXPECT_TRUE(eventually([&] {
    return dir.read("NOTE.DIR") == "{T=Wiring the relay}{C=1-1}{L=1}{F=0001.TXT}\r\n";
  })) << dir.read("NOTE.DIR");

  // Opened again, the note is there; a change is not saved yet.
  choose(pane, "rn", "typed in a terminal");
  pane.send_keys("End");
  pane.send_literal(" and more");
  ASSERT_TRUE(pane.wait_for("terminal and more")) << pane.last_capture();
  EXPECT_EQ(dir.read("0001.TXT"), "typed in a terminal\r\n");

  std::ifstream pid_file(dir.file("reader.pid"));
  pid_t pid = 0;
  ASSERT_TRUE(pid_file >> pid);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  // Saved first, then ended by the signal, the terminal given back.
  EXPECT_TRUE(pane.wait_for("ended " + std::to_string(128 + SIGTERM))) << pane.last_capture();
  EXPECT_EQ(dir.read("0001.TXT"), "typed in a terminal and more\r\n");
}

}  // namespace
}  // namespace htx::test
