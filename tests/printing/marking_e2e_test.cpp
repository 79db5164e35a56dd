// Marking text with Shift in the real reader: the block a key script marks
// is what the printer gets (the page's text lines, before the padding);
// Shift+arrow in place of a lone Shift; Esc, help and leaving; copying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "support/golden.h"
#include "support/reading_run.h"
#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

// No bars: the window is the whole screen, line n on row n, columns from 0.
std::string marking_document(const std::string& header = "") {
  return "document MARK\n" + header +
         "topic 1\ncard 0\n"
         "  line \"Hello {door 1 1|the link} world\"\n"
         "  line \"Second line of text\"\n"
         "  line \"Third line here\"\n"
         "card 1\n  line \"Other card\"\n";
}

class Marking : public testing::Test {
 protected:
  void build(const std::string& source = marking_document()) {
    std::string error;
    ASSERT_TRUE(build_source(source, dir.path(), error, dir.path())) << error;
  }

  ReaderRun read(const std::string& keys) {
    std::remove(dir.file("printer.out").c_str());
    return run_reader({"--printer", dir.file("printer.out"), "MARK.HTX"}, keys, dir.path());
  }

  // The text lines of the first page: everything before the padding.
  std::string printed() const {
    if (!dir.exists("printer.out")) return "(nothing printed)";
    const std::string out = dir.read("printer.out");
    const size_t pad = out.find("\r\n\r\n");
    return pad == std::string::npos ? out : out.substr(0, pad + 2);
  }

  static int beeps(const ReaderRun& run) {
    const size_t at = run.dump.find("\nbeeps ");
    return at == std::string::npos ? -1 : std::stoi(run.dump.substr(at + 7));
  }

  TempDir dir;
};

TEST_F(Marking, TheMarkedBlockIsWhatIsPrinted) {
  build();
  const struct {
    const char* name;
    const char* keys;
    const char* printed;
  } cases[] = {
      // Shift pressed and released shows the cursor on the first text cell;
      // moving with Shift held marks; releasing it fixes the block.
      {"ShiftHeldWhileMoving", "shift:down shift:up shift:down Down Right Right shift:up Alt-P F5",
       "Hello the link world\r\nSec\r\n"},
      {"MovedFirstThenMarked", "shift:down shift:up Down Right shift:down Right shift:up Alt-P F5", "ec\r\n"},
      {"BackwardsSwapsStartAndEnd",
       "shift:down shift:up Down Down Right Right Right Right Right "
       "shift:down Up Up Right Right Right Right Right shift:up Alt-P F5",
       "link world\r\nSecond line of text\r\nThird \r\n"},
      // In a terminal without a lone Shift: Shift+arrow begins at the
      // selected link, the first key without Shift fixes the block.
      {"ShiftArrowsFromTheSelection", "Shift-Right Shift-Down Shift-Right Alt-P F5",
       "the link world\r\nSecond li\r\n"},
      {"OneLineBlock", "Shift-Right Shift-Right Alt-P F5", "the\r\n"},
      {"GreyArrowsToo", "Shift-Grey-Down Shift-Grey-Left Alt-P F5", "the link world\r\nSecond\r\n"},
      // A movement once the block is fixed leaves the mode: Alt-P then
      // prints the whole card.
      {"MovingAfterTheBlockLeaves", "Shift-Down Down Alt-P F5",
       "Hello the link world\r\nSecond line of text\r\nThird line here\r\n"},
      // Alt-P with no fixed block beeps and prints nothing.
      {"PrintBeforeABlockIsFixed", "shift:down shift:up Alt-P", "(nothing printed)"},
      {"EscapedPrintDialogPrintsNothing", "Shift-Down Alt-P Esc", "(nothing printed)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReaderRun run = read(c.keys);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(printed(), c.printed);
  }
}

TEST_F(Marking, TheCursorScrollsACardThatScrolls) {
  std::string source = "document MARK\ntopic 1\ncard 0\n  scroll\n";
  std::string lines;
  for (int i = 0; i < 40; ++i) {
    source += "  line \"Line " + std::to_string(i) + "\"\n";
    if (i <= 26) lines += "Line " + std::to_string(i) + "\r\n";
  }
  build(source);
  // From the first cell to the bottom row's last column, then two lines
  // further down: the window scrolls and the block takes 27 lines.
  const ReaderRun run = read("shift:down shift:up shift:down End End Down Down shift:up Alt-P F5");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(dir.read("printer.out").substr(0, lines.size()), lines);
  EXPECT_EQ(dir.read("printer.out").substr(lines.size(), 4), "\r\n\r\n");
  // PgDn while marking scrolls a page; leaving keeps the place.
  const ReaderRun paged = read("shift:down shift:up PgDn Esc");
  EXPECT_NE(paged.dump.find("Line 25"), std::string::npos);
}

TEST_F(Marking, AltPBeforeTheBlockIsFixedBeeps) {
  build();
  EXPECT_EQ(beeps(read("shift:down shift:up Alt-P")), 1);
  EXPECT_EQ(beeps(read("shift:down shift:up shift:down Right shift:up Alt-P Esc")), 0);
}

TEST_F(Marking, TheMarkedCellsAndTheCursor) {
  build();
  const struct {
    const char* name;
    const char* keys;
  } cases[] = {
      {"BlockWhileShiftIsHeld", "shift:down shift:up shift:down Down Right Right"},
      // Esc opens the menu; closed again, the block cursor is still there.
      {"EscOpensTheMenu", "shift:down shift:up Esc"},
      {"CursorStillShownAfterTheMenu", "shift:down shift:up Esc Esc"},
      // The card does not scroll: Down on the bottom row does nothing.
      {"DownOnTheBottomRowOfAFixedCard", "shift:down shift:up End End Down"},
      {"F1ShowsThePrintingHelp", "shift:down shift:up F1"},
      // Leaving gives the links their colours and the selection back.
      {"LeftTheModeWithTheSelection", "Tab shift:down shift:up shift:down Right shift:up Down"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReaderRun run = read(c.keys);
    expect_screen_matches_golden(run.dump, "printing", std::string("Marking_") + c.name);
  }
}

TEST_F(Marking, ADocumentWithoutPrintingHasNoMarking) {
  build(marking_document("flags b=1024\n"));
  // Shift does nothing; Shift+Down is Down.
  const ReaderRun marked = read("shift:down shift:up Shift-Down");
  const ReaderRun plain = read("Down");
  EXPECT_EQ(marked.dump, plain.dump);
}

// Copying, seen on the machine's clipboard.
struct Copied {
  std::string clipboard;
  int card = -1;
};

Copied copy_with(const std::string& source, const std::string& keys) {
  Copied out;
  const ReadingResult result = read_document(source, keys, [&](Context& ctx) {
    out.clipboard = ctx.machine.clipboard;
    out.card = ctx.document->current_card;
  });
  EXPECT_TRUE(result.built) << result.error;
  return out;
}

TEST(Copying, CtrlCCopiesTheBlockOrTheWholeCard) {
  const struct {
    const char* name;
    std::string source;
    const char* keys;
    const char* clipboard;
    int card;
  } cases[] = {
      {"WholeCard", marking_document(), "Ctrl-C",
       "Hello the link world\nSecond line of text\nThird line here\n", 0},
      {"MarkedBlock", marking_document(), "Shift-Right Shift-Down Ctrl-C", "the link world\nSecond l\n", 0},
      {"BlockMarkedWithShiftHeld", marking_document(), "shift:down shift:up shift:down Down shift:up Ctrl-C",
       "Hello the link world\nS\n", 0},
      {"CodePage437AsUtf8", "document CP\ntopic 1\ncard 0\n  line \"Caf\\x82 \\xC9\\xCD\\xBB\"\n", "Ctrl-C",
       "Caf\u00e9 \u2554\u2550\u2557\n", 0},
      // A hot area of the document that takes Ctrl-C wins.
      {"HotAreaClaimsTheKey", "document HOT\nhot-area 24 0 5 4 1 1 0x2E03\n" + marking_document().substr(14),
       "Ctrl-C", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Copied copied = copy_with(c.source, c.keys);
    EXPECT_EQ(copied.clipboard, c.clipboard);
    EXPECT_EQ(copied.card, c.card);
  }
}

}  // namespace
}  // namespace htx::test
