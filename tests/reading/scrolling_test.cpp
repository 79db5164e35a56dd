// Scrolling a long card: by line, by page, to the ends, across the border of
// two sections, and by the scroll bar (thumb rows, click zones, a held arrow).
#include "reading/reading_cases.h"
#include "reading/reading_documents.h"

namespace htx::test {
namespace {

// 80 lines in sections of 30 in the framed window (21 rows).
std::string long_card() {
  return std::string(kFramedHeader) + "topic 1\ncard 0\n  scroll\n" + numbered_lines(80, 30);
}

const ReadingCase kScrollingCases[] = {
    {"LineDownWithoutLinks", long_card(), "Down Down Down"},
    {"LineUpAfterLineDown", long_card(), "Down Down Down Up"},
    {"LineUpAtTheTopDoesNothing", long_card(), "Up"},
    {"PageDown", long_card(), "PgDn"},
    {"PageDownTwiceThenPageUp", long_card(), "PgDn PgDn PgUp"},
    {"PageUpAtTheTopDoesNothing", long_card(), "PgUp"},
    {"EndShowsTheLastPage", long_card(), "End"},
    {"PageDownOnTheLastPageDoesNothing", long_card(), "End PgDn"},
    {"LineDownOnTheLastPageDoesNothing", long_card(), "End Down"},
    {"HomeAfterEnd", long_card(), "End Home"},
    {"LineDownAcrossTheSectionBorder", long_card(), "PgDn Down Down Down Down Down Down Down Down Down Down"},
    {"LineUpAcrossTheSectionBorder", long_card(), "End PgUp Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up"},
    {"PagesAcrossThreeSections", long_card(), "PgDn PgDn PgDn PgUp PgUp"},
    {"GreyAndKeypadFormsScrollAlike", long_card(), "Grey-PgDn key:0x5133 Grey-Down"},
    {"ThumbAfterOneLine", long_card(), "Down"},
    {"ThumbInTheMiddle", long_card(), "PgDn PgDn"},
    {"ThumbGoingBack", long_card(), "End Up"},
    {"ClickDownArrow", long_card(), "click:79,21"},
    {"ClickUpArrowAfterPageDown", long_card(), "PgDn click:79,3"},
    {"ClickBottomCellGoesToTheEnd", long_card(), "click:79,22"},
    {"ClickTopCellGoesToTheTop", long_card(), "End click:79,2"},
    {"ClickBelowTheThumbPagesDown", long_card(), "click:79,15"},
    {"ClickAboveTheThumbPagesUp", long_card(), "End click:79,8"},
    {"ClickOnTheThumbDoesNothing", long_card(), "click:79,4"},
    // One line at the press, then after three ticks, then one a tick.
    // (Each look at the button lets one tick pass before the next token.)
    {"HeldArrowReleasedBeforeTheDelay", long_card(), "press:79,21 wait:1 release:79,21"},
    {"HeldArrowRepeatsAfterTheDelay", long_card(), "press:79,21 wait:2 release:79,21"},
    {"HeldArrowRepeatsEveryTick", long_card(), "press:79,21 wait:6 release:79,21"},
    {"HeldUpArrowRepeats", long_card(), "End press:79,3 wait:6 release:79,3"},
    {"HeldArrowStopsAtTheEnd", long_card(), "End PgUp press:79,21 wait:40 release:79,21"},
    {"CardWithoutScrollFlagStaysAtItsTop",
     std::string(kFramedHeader) + "topic 1\ncard 0\n  line \"{door 1 1 line 30|Deep link}\"\n"
     "card 1\n" + numbered_lines(80, 30),
     "Enter PgDn End Down"},
    {"DocumentWideScrollFlag",
     std::string(kFramedHeader) + "flags b=1\ntopic 1\ncard 0\n" + numbered_lines(80, 30), "PgDn Down"},
};

class Scrolling : public testing::TestWithParam<ReadingCase> {};

TEST_P(Scrolling, ScreenMatchesGolden) { expect_reading_screen("Scrolling", GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cards, Scrolling, testing::ValuesIn(kScrollingCases), case_name);

}  // namespace
}  // namespace htx::test
