// A terminal that speaks the kitty keyboard protocol reports Shift alone:
// there text marking works as on the PC, Shift pressed and released for
// the cursor, held while moving, released to fix the block.
#include <gtest/gtest.h>

#include <string>

#include "engine/context.h"
#include "platform/dos/dos.h"
#include "platform/pc/printer.h"
#include "reader/reader_services.h"
#include "reader/startup.h"
#include "support/pty_child.h"
#include "support/source_document.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

TEST(MarkingKittyTerminal, ShiftAloneShowsTheCursorAndReleasingItFixesTheBlock) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(build_source("document KITTY\ntopic 1\ncard 0\n"
                           "  line \"Hello {door 1 1|the link} world\"\n"
                           "  line \"Second line of text\"\n"
                           "card 1\n  line \"Other\"\n",
                           dir.path(), error, dir.path()))
      << error;
  const std::string press = "\x1b[57441;2u", release = "\x1b[57441;1:3u";
  // One press or release at a time, as they come from a keyboard.
  PtyChildOptions options;
  options.typed_then = {press, release,                                       // the cursor
                        press, "\x1b[1;2B", "\x1b[1;2C", release,           // Shift+Down, Shift+Right
                        "\x1b[112;3u", "\x1b[15~", "\x1b[120;3u"};          // Alt-P, F5, Alt-X
  const std::string answer = run_on_terminal(
      [&](pc::Machine& m) {
        dos::Dos dos({{'C', "/"}}, dir.path());
        Context ctx(m, dos);
        const auto printer = pc::make_printer_port(dir.file("printer.out"), false);
        m.printer = printer.get();
        install_program_services(ctx, reader_services());
        StartupInput input;
        input.program_path = dos.to_dos_path(dir.file("READER.EXE"));
        input.args = {"KITTY.HTX"};
        (void)run_reader(ctx, input);
        std::string row;
        for (int c = 0; c < 20; ++c) row += char(m.video_ram[size_t(c) * 2]);
        return "ended " + std::to_string(ctx.last_error) + " " + row;
      },
      "\x1b[?15u", nullptr, options);  // the terminal's answer: it speaks the protocol
  EXPECT_EQ(answer, "ended 0 Hello the link world");
  ASSERT_TRUE(dir.exists("printer.out"));
  EXPECT_EQ(dir.read("printer.out").substr(0, 28), "Hello the link world\r\nSe\r\n\r\n");
}

}  // namespace
}  // namespace htx::test
