// Moving the selection bar: Tab and Shift-Tab, the vertical rule of the
// arrow keys in table B, letter keys, and scrolling when no link is further.
#include "reading/reading_cases.h"
#include "reading/reading_documents.h"

namespace htx::test {
namespace {

// Links in columns 10-20 (line 2), 40-50 (line 3) and 15-30 (line 4).
std::string overlap_card(const std::string& flags) {
  return flags +
         "topic 1\ncard 0\n"
         "  line \"Overlapping links\"\n"
         "  line \"\"\n"
         "  line \"          {door 1 1|Ten-twenty.}\"\n"
         "  line \"                                        {door 1 1|Forty-fifty}\"\n"
         "  line \"               {door 1 1|Fifteen-thirty..}\"\n"
         "card 1\n  line \"Followed.\"\n";
}

std::string fruit_card(const std::string& flags) {
  return flags +
         "topic 1\ncard 0\n"
         "  line \"{door 1 1|Apple} {door 1 1|Banana} {door 1 1|Avocado} {door 1 1| cherry} {door 1 1|...}\"\n"
         "card 1\n  line \"Followed.\"\n";
}

// Three links on the first lines of a card that goes on below the window.
std::string links_then_text(bool scroll) {
  return std::string(scroll ? "  scroll\n" : "") +
         "  line \"{door 1 1|First}\"\n  line \"{door 1 1|Second}\"\n  line \"{door 1 1|Third}\"\n";
}

std::string long_links_card(const std::string& flags) {
  return flags + "topic 1\ncard 0\n" + links_then_text(true) + numbered_lines(40, 40) +
         "card 1\n  line \"Followed.\"\n";
}

std::string short_links_card() {
  return "topic 1\ncard 0\n" + links_then_text(false) + "card 1\n  line \"Followed.\"\n";
}

const ReadingCase kSelectionCases[] = {
    {"FirstLinkSelectedOnEntry", fruit_card(""), ""},
    {"TabMovesToTheNextLink", fruit_card(""), "Tab Tab"},
    {"DownMovesLikeTab", fruit_card(""), "Down Down"},
    {"ShiftTabMovesBack", fruit_card(""), "Tab Tab Shift-Tab"},
    {"TabPastTheLastLinkScrollsOneLine", long_links_card(""), "Tab Tab Tab"},
    {"TabPastTheLastLinkOfAShortCardStays", short_links_card(), "Tab Tab Tab Tab"},
    {"ShiftTabOnTheFirstLinkAtTheTopStays", fruit_card(""), "Shift-Tab"},
    {"SelectionFollowsTheScrolledOutLink", long_links_card(""), "Tab Tab Tab Tab Tab"},
    {"UpWithNoLinkBeforeScrollsBack", long_links_card(""), "Tab Tab Tab Tab Up"},
    {"LetterSelectsTheNextLinkWithIt", fruit_card(""), "\"a\""},
    {"LetterWrapsToTheStartOfTheList", fruit_card(""), "\"a\" \"a\""},
    {"UpperCaseLetterAlike", fruit_card(""), "\"B\""},
    {"LeadingBlankThenLowerCaseLetter", fruit_card(""), "\"c\""},
    {"LetterNoLinkHasLeavesTheSelection", fruit_card(""), "Tab \"z\""},
    {"LetterKeysOffByDocumentFlag", fruit_card("flags b=4\n"), "\"b\""},
    {"VerticalDownPrefersAnOverlappingLink", overlap_card("flags b=2\n"), "Down"},
    {"VerticalDownWithoutOverlapTakesTheNextRow", overlap_card("flags b=2\n"), "Right Down"},
    {"VerticalUpSearchesBackForAnOverlap", overlap_card("flags b=2\n"), "Down Up"},
    {"VerticalDownOnTheLastRowStays", overlap_card("flags b=2\n"), "Down Down"},
    {"VerticalDownScrollsWhenNoLinkIsBelow", long_links_card("flags b=2\n"), "Down Down Down"},
    {"ClickOnALinkSelectsAndFollowsIt", fruit_card(""), "click:7,0"},
    {"ClickBesideTheLinksDoesNothing", fruit_card(""), "click:60,5"},
};

class Selection : public testing::TestWithParam<ReadingCase> {};

TEST_P(Selection, ScreenMatchesGolden) { expect_reading_screen("Selection", GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cards, Selection, testing::ValuesIn(kSelectionCases), case_name);

}  // namespace
}  // namespace htx::test
