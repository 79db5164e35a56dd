// Esc and F1 in the reading loop: the reader's menu bar over the card, the
// choices it carries out or refuses, the navigation help page and its ring,
// and the one F1 request that sends the reader to the help card, whether the
// loop or a dialog raised it.
#include <optional>
#include <string>

#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/ui/help_screens.h"
#include "engine/ui/question_box.h"
#include "reader/reader_services.h"
#include "reading/reading_cases.h"
#include "reading/reading_documents.h"
#include "support/reading_run.h"
#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

// Card 1-0 (start, scrolling, a door to 1-1 selected), 1-1 and 1-2.
std::string menu_document(const std::string& extra = "") {
  return std::string(kFramedHeader) + extra +
         "topic 1\n"
         "card 0\n  title \"Home card\"\n  scroll\n"
         "  line \"{door 1 1|To card 1}\"\n" + numbered_lines(40, 40) +
         "card 1\n  title \"Card 1\"\n  line \"{door 1 0|Home again}\"\n"
         "card 2\n  title \"Help card\"\n  line \"How to read this document.\"\n";
}

ReadingResult read_with_menu(const std::string& source, const std::string& script,
                             const std::function<void(Context&)>& inspect = {},
                             WordIndexMode word_index = WordIndexMode::kAuto) {
  // The reader's own services, as its main installs them.
  return read_document(source, script, inspect, [word_index](Context& ctx) {
    install_program_services(ctx, reader_services(word_index));
  });
}

// The text and attribute lines of a dump, without the facts.
std::string screen_of(const std::string& dump) {
  const size_t facts = dump.find("\nmode ");
  return dump.substr(0, facts);
}

class MenuBarScreens : public testing::TestWithParam<ReadingCase> {};

TEST_P(MenuBarScreens, MatchGolden) {
  const ReadingCase& c = GetParam();
  const ReadingResult result = read_with_menu(c.source, c.script);
  ASSERT_TRUE(result.built) << result.error;
  expect_screen_matches_golden(result.dump, "reading", std::string("MenuBar_") + c.name);
}

const ReadingCase kMenuBarCases[] = {
    {"EscOpensTheBarOnFile", menu_document(), "Esc"},
    {"RightMovesAlongTheBar", menu_document(), "Esc Right"},
    {"LeftFromFileWrapsToOptions", menu_document(), "Esc Left"},
    {"RightFromOptionsWrapsToFile", menu_document(), "Esc Left Right"},
    {"EnterOpensTheFileMenu", menu_document(), "Esc Enter"},
    {"LetterOpensItsMenu", menu_document(), "Esc \"r\""},
    {"RightInAnOpenMenuOpensTheNext", menu_document(), "Esc Enter Right"},
    {"ClickOnABarLabelOpensIt", menu_document(), "Esc click:14,0"},
    {"PrintingOffMakesPrintUnavailable", menu_document("flags b=1024\n"), "Esc Enter"},
    {"BarItemIsKeptForTheNextEsc", menu_document(), "Esc Right Esc Esc"},
    {"NotepadChoiceOpensTheNotepadOnItsMenu", menu_document(), "Esc \"r\" \"n\""},
    {"KeysOffHideTheirShortcutTexts", menu_document("flags b=384\n"), "Esc Enter"},
    {"ExitQuits", menu_document(), "Esc \"f\" \"x\" PgDn"},
    {"ExitWithQuittingOffDoesNothing", menu_document("flags b=256\n"), "Esc \"f\" \"x\" PgDn"},
};

INSTANTIATE_TEST_SUITE_P(Reader, MenuBarScreens, testing::ValuesIn(kMenuBarCases), case_name);

class HelpPageScreens : public testing::TestWithParam<ReadingCase> {};

TEST_P(HelpPageScreens, MatchGolden) {
  const ReadingCase& c = GetParam();
  const ReadingResult result = read_with_menu(c.source, c.script);
  ASSERT_TRUE(result.built) << result.error;
  expect_screen_matches_golden(result.dump, "reading", std::string("HelpPage_") + c.name);
}

const ReadingCase kHelpPageCases[] = {
    {"F1WithoutAHelpCardShowsNavigationHelp", menu_document(), "F1"},
    {"F1InTableBShowsTheArrowKeysVariant", menu_document("flags b=2\n"), "F1"},
    {"PgDnFromNavigationRingsToColours", menu_document(), "F1 PgDn"},
    {"PgUpFromNavigationGoesToSearch", menu_document(), "F1 PgUp"},
    {"F1WithHelpEverywhereGoesThere", menu_document("help 1 2\nflags c=8\n"), "F1"},
};

INSTANTIATE_TEST_SUITE_P(Reader, HelpPageScreens, testing::ValuesIn(kHelpPageCases), case_name);

// Whatever the menu or help page covered comes back exactly; refused
// choices leave the card as it was and sound the beep once.
TEST(MenuAndHelp, LeavingGivesTheCardBackIntact) {
  const struct {
    const char* name;
    const char* source_extra;
    const char* script;
    int beeps;
    WordIndexMode word_index = WordIndexMode::kAuto;
  } cases[] = {
      {"EscEsc", "", "Esc Esc", 0},
      {"EscEnterEsc", "", "Esc Enter Esc", 0},
      {"MenuToMenuThenEsc", "", "Esc Enter Right Right Esc", 0},
      {"RightClickLeavesTheMenu", "", "Esc Enter rclick:40,12", 0},
      {"ClickOutsideLeavesTheMenu", "", "Esc Enter click:50,12", 0},
      {"PrintDialogCancelled", "", "Esc Enter Enter Esc", 0},
      {"NotepadLeftFromItsMenu", "", "Esc \"r\" \"n\" Esc", 0},
      {"ChangeColorsLeftWithEsc", "", "Esc \"o\" Enter Esc", 0},
      {"ClickedNotepadLeftFromItsMenu", "", "Esc click:8,0 click:10,6 Esc", 0},
      // Only a document's own index file makes search available here.
      {"UnavailableSearchIsNotChosen", "", "Esc \"r\" \"s\" Esc", 0, WordIndexMode::kFile},
      {"CancelledSearchIsRefused", "", "Esc \"r\" \"s\" Esc", 1},
      {"HelpBarClickedOnToColoursThenClosed", "", "F1 click:35,19 click:50,18", 0},
      {"HelpEsc", "", "F1 Esc", 0},
      {"HelpRingedRoundThenEsc", "", "F1 PgDn PgDn PgDn PgDn PgDn PgDn Esc", 0},
      {"HelpInTableBEsc", "flags b=2\n", "F1 Esc", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = menu_document(c.source_extra);
    const ReadingResult before = read_with_menu(source, "");
    const ReadingResult after = read_with_menu(source, c.script, {}, c.word_index);
    ASSERT_TRUE(before.built && after.built) << after.error;
    EXPECT_EQ(screen_of(after.dump), screen_of(before.dump));
    EXPECT_EQ(beeps_of(after.dump), c.beeps);
  }
}

// The loop carries out a menu's choice as the command it names, and only
// the commands a menu can name.
TEST(MenuAndHelp, ChoiceIsCarriedOutAsItsCommand) {
  const struct {
    const char* name;
    int choice;
    const char* source_extra;
    bool quits;
    int beeps;
    int topic, card;  // where the reader stands afterwards
  } cases[] = {
      {"NoChoice", 0, "", false, 0, 1, 0},
      {"ExitQuits", 40, "", true, 0, 1, 0},
      {"ExitWithQuittingOff", 40, "flags b=256\n", false, 0, 1, 0},
      {"HelpGoesToTheHelpCard", 11, "help 1 2\n", false, 0, 1, 2},
      {"PrintOpensThePrintDialog", 44, "", false, 0, 1, 0},
      {"PrintWithPrintKeyOffIsIgnored", 44, "flags b=128\n", false, 0, 1, 0},
      {"NotepadOpens", 46, "", false, 0, 1, 0},
      {"ColoursOpen", 48, "", false, 0, 1, 0},
      {"SearchIsRefused", 60, "", false, 1, 1, 0},
      {"SearchNextIsRefused", 61, "", false, 1, 1, 0},
      {"SearchPreviousIsRefused", 62, "", false, 1, 1, 0},
      // Codes no menu item carries do nothing, though keys give them.
      {"FollowIsNotAMenuChoice", 12, "", false, 0, 1, 0},
      {"ClearHiliteIsNotAMenuChoice", 63, "", false, 0, 1, 0},
      {"ReturnIsNotAMenuChoice", 16, "", false, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int topic = -1, card = -1;
    const ReadingResult result = read_document(
        menu_document(c.source_extra), "Esc wait:1",
        [&](Context& ctx) {
          topic = ctx.document->current_topic;
          card = ctx.document->current_card;
        },
        [&](Context& ctx) {
          // Searching needs a word index file here (this document has none).
          install_program_services(ctx, reader_services(WordIndexMode::kFile));
          ctx.services.menu = [choice = c.choice](Context&) { return Command(choice); };
        });
    ASSERT_TRUE(result.built) << result.error;
    EXPECT_EQ(!result.input_ended, c.quits);
    EXPECT_EQ(beeps_of(result.dump), c.beeps);
    EXPECT_EQ(topic, c.topic);
    EXPECT_EQ(card, c.card);
  }
}

TEST(MenuAndHelp, EscWithoutAMenuIsRefused) {
  // A program that brings no menu of its own (as the simulator).
  const ReadingResult result =
      read_document(menu_document(), "Esc", {}, [](Context& ctx) { ctx.services.menu = nullptr; });
  ASSERT_TRUE(result.built) << result.error;
  EXPECT_EQ(beeps_of(result.dump), 1);
}

// A dialog opened from the loop (here standing in the menu's place) that
// meets F1: a document that keeps F1 for its help card everywhere ends the
// dialog and the loop goes to the help card; otherwise the help screen
// shows over the dialog and the reader stays where it was.
TEST(MenuAndHelp, DialogsF1RequestReachesTheLoop) {
  const struct {
    const char* name;
    const char* source_extra;
    const char* script;
    int answer;       // what the question box returned
    int card;         // where the reader stands afterwards (topic 1)
  } cases[] = {
      {"HelpEverywhereGoesToTheHelpCard", "help 1 2\nflags c=8\n", "Esc F1 wait:1", 0, 2},
      {"HelpCardOnlyShowsTheHelpScreen", "help 1 2\n", "Esc F1 Esc Esc wait:1", 0, 0},
      {"NoHelpCardShowsTheHelpScreen", "flags c=8\n", "Esc F1 Esc Esc wait:1", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int answer = -1, card = -1;
    bool request_left = true;
    const ReadingResult result = read_document(
        menu_document(c.source_extra), c.script,
        [&](Context& ctx) {
          card = ctx.document->current_card;
          request_left = ctx.dialog.document_f1_request;
        },
        [&](Context& ctx) {
          ctx.services.menu = [&answer](Context& inner) {
            answer = msg_ask(inner, 16, "", kNavigationHelp);
            return Command::kNone;
          };
        });
    ASSERT_TRUE(result.built) << result.error;
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(card, c.card);
    EXPECT_FALSE(request_left);
    EXPECT_EQ(beeps_of(result.dump), 0);
  }
}

// A request raised before the loop's turn (by any screen) is served once.
TEST(MenuAndHelp, PendingF1RequestIsServedAtTheNextTurn) {
  int card = -1;
  bool request_left = true;
  const ReadingResult result = read_document(
      menu_document("help 1 2\n"), "wait:1",
      [&](Context& ctx) {
        card = ctx.document->current_card;
        request_left = ctx.dialog.document_f1_request;
      },
      [](Context& ctx) { ctx.dialog.document_f1_request = true; });
  ASSERT_TRUE(result.built) << result.error;
  EXPECT_EQ(card, 2);
  EXPECT_FALSE(request_left);
}

// The real reader, started headless on a built document.
ReaderRun read_for_real(const std::string& source, const std::string& script) {
  TempDir dir;
  std::string error;
  if (!build_source(source, dir.path(), error, dir.path())) {
    ADD_FAILURE() << error;
    return {};
  }
  return run_reader({}, script, dir.path());
}

TEST(ReaderMenuBar, EscOpensTheBarInTheRealReader) {
  const ReaderRun run = read_for_real(menu_document(), "Esc \"r\"");
  expect_screen_matches_golden(run.dump, "reading", "ReaderMenuBar_EscThenReadMenu");
}

TEST(ReaderMenuBar, ExitEndsTheRealReader) {
  const ReaderRun run = read_for_real(menu_document(), "Esc \"f\" \"x\" PgDn");
  EXPECT_EQ(run.status, 0) << run.output;
  // The reader quit before PgDn: the card is shown at its top.
  EXPECT_NE(run.dump.find("Line 0"), std::string::npos) << run.dump;
}

TEST(ReaderMenuBar, F1ShowsNavigationHelpInTheRealReader) {
  const ReaderRun run = read_for_real(menu_document(), "F1");
  expect_screen_matches_golden(run.dump, "reading", "ReaderMenuBar_F1NavigationHelp");
}

}  // namespace
}  // namespace htx::test
