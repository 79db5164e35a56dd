// The reading loop's other commands: hot areas by key and by click, key
// table B, the right click, Home, origin, the help card, quit, and the commands whose
// screens are not built yet (refused with the beep).
#include "reading/reading_cases.h"
#include "reading/reading_documents.h"

namespace htx::test {
namespace {

// Cards 1-0 (start, scrolling), 1-1 (with origin, next and previous) and
// 1-2; hot areas on the title bar: columns 0-5 jump to 1-2 (key F2), 70-75
// go home, 76-79 go to the next card (key Alt-N).
std::string command_document(const std::string& extra = "") {
  return std::string(kFramedHeader) + extra +
         "top-bar \"\\x01\\x06Card 2\\x00\\x40                                                                \\x01\\x04Home\\x01\\x04Next\"\n"
         "hot-area 0 0 5 4 1 2 0x3C00\n"
         "hot-area 0 70 73 10 0 0 0\n"
         "hot-area 0 74 77 7 0 0 0x3100\n"
         "card-title-pos 4 2\n"
         "topic 1\n"
         "card 0\n  title \"Home card\"\n  scroll\n  next 1 1\n"
         "  line \"{door 1 1|To card 1}\"\n" + numbered_lines(60, 60) +
         "card 1\n  title \"Card 1\"\n  origin 1 2\n  next 1 2\n  prev 1 0\n"
         "  line \"{door 1 2|First} {door 1 2|Second}\"\n  line \"{door 1 2|Third}\"\n"
         "card 2\n  title \"Card 2\"\n  prev 1 1\n  line \"{door 1 0|Home again}\"\n";
}

const ReadingCase kCommandCases[] = {
    {"HotAreaKeyJumps", command_document(), "F2"},
    {"HotAreaClickJumps", command_document(), "click:2,0"},
    {"HotAreaHomeClicked", command_document(), "Enter click:71,0"},
    {"HotAreaNextByKey", command_document(), "key:0x3100"},
    {"HotAreaNextTwice", command_document(), "key:0x3100 key:0x3100"},
    {"NextOnACardWithoutNextBeeps", command_document(), "F2 key:0x3100"},
    {"PlainLetterButtonKey", command_document("flags b=4\nhot-area 24 0 3 4 1 2 0x0047\n"), "\"g\""},
    {"PlainLetterButtonKeyInItsOwnCase", command_document("hot-area 24 0 3 4 1 2 0x0047\n"), "\"G\""},
    {"PlainLetterButtonKeyInTheOtherCaseIsNotIt", command_document("hot-area 24 0 3 4 1 2 0x0047\n"),
     "\"g\""},
    {"RightClickReturns", command_document(), "Enter rclick:40,12"},
    {"RightClickWithNothingToReturnToBeeps", command_document(), "rclick:40,12"},
    {"LeftReturnsInTableA", command_document(), "Enter Left"},
    {"TableBRightMovesTheSelection", command_document("flags b=2\n"), "Enter Right"},
    {"TableBLeftMovesTheSelection", command_document("flags b=2\n"), "Enter Right Right Left"},
    {"TableBDownMovesToTheRowBelow", command_document("flags b=2\n"), "Enter Down"},
    {"TableBBackspaceReturns", command_document("flags b=2\n"), "Enter Backspace"},
    {"HomeScrollsToTheTopFirst", command_document(), "PgDn PgDn Home"},
    {"HomeTwiceGoesToTheHomeCard", command_document(), "Enter Home"},
    {"HomeOnTheHomeCardAtTheTopStays", command_document(), "Home"},
    {"HomeWithHiddenHomeDoesNothing", command_document("flags b=16\nalt-start 1 0\n"), "Enter Home"},
    {"CtrlLeftGoesToTheOrigin", command_document(), "Enter Ctrl-Left"},
    {"OriginMissingBeeps", command_document(), "Ctrl-Left"},
    {"F1WithAHelpCardGoesThere", command_document("help 1 2\n"), "F1"},
    {"F1WithABrokenHelpCardBeeps", command_document("help 0 0\n"), "F1"},
    {"AltXQuits", command_document(), "Alt-X PgDn"},
    {"AltXRefusedByDocumentFlag", command_document("flags b=256\n"), "Alt-X PgDn"},
    {"EscOpensTheMenuBarOverTheCommandBar", command_document(), "Esc"},
    {"AltPOpensThePrintDialog", command_document(), "Alt-P"},
    {"AltPWithPrintingOffDoesNothing", command_document("flags b=1024\n"), "Alt-P"},
    {"ShiftAloneShowsTheMarkingCursor", command_document(), "shift:down wait:3 shift:up"},
    {"CtrlBackspaceGoesToTheOriginInTableB", command_document("flags b=2\n"), "Enter Ctrl-Backspace"},
    // Next and previous hit before any search beep; Space, with no hilite to
    // clear, does nothing.
    {"HitKeysBeforeAnySearchAreRefused", command_document(), "\"=\" \"-\" Space"},
};

class Commands : public testing::TestWithParam<ReadingCase> {};

TEST_P(Commands, ScreenMatchesGolden) { expect_reading_screen("Commands", GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cards, Commands, testing::ValuesIn(kCommandCases), case_name);

}  // namespace
}  // namespace htx::test
