// Following the selected link: door targets of every kind, jumps within a
// card (which push the way back), the More marker and PgDn into the more
// card, links that lead nowhere, and the commands that are not built yet.
#include "reading/reading_cases.h"
#include "reading/reading_documents.h"

namespace htx::test {
namespace {

// Card 1-1 scrolls: 60 lines, label 1 at line 40.
std::string target_cards() {
  return "card 1\n  title \"Target\"\n  scroll\n" + numbered_lines(60, 25) + "  label 1 40\n";
}

std::string one_link(const std::string& link, const std::string& card_lines = "") {
  return std::string(kFramedHeader) + "card-title-pos 4 2\ntopic 1\ncard 0\n  title \"Start\"\n" + card_lines +
         "  line \"" + link + "\"\n" + target_cards();
}

// A scrolling card with a link to its own line 30 and to its label 2 (line 45).
std::string self_links(const std::string& extra = "  scroll\n") {
  return std::string(kFramedHeader) + "topic 1\ncard 0\n" + extra +
         "  line \"{door line 30|To line 30} {door label 2|To label 2} {door 1 0 line 50|Kind 4 here}\"\n" +
         numbered_lines(60, 60) + "  label 2 45\n";
}

std::string more_card(int lines, const std::string& first_line = "") {
  return std::string(kFramedHeader) + "topic 1\ncard 0\n  more 1 1\n  scroll\n" + first_line +
         numbered_lines(lines, 40) +
         "card 1\n  title \"More\"\n  line \"The more card.\"\n";
}

const ReadingCase kFollowingCases[] = {
    {"DoorToACard", one_link("{door 1 1|Go}"), "Enter"},
    {"RightFollowsLikeEnter", one_link("{door 1 1|Go}"), "Right"},
    {"KeypadEnterFollows", one_link("{door 1 1|Go}"), "KpEnter"},
    {"DoorToALineOfACard", one_link("{door 1 1 line 30|Go}"), "Enter"},
    {"DoorToALabelOfACard", one_link("{door 1 1 label 1|Go}"), "Enter"},
    {"DoorToAMissingLabelStartsAtTheTop", one_link("{door 1 1 label 9|Go}"), "Enter"},
    {"DoorToACardThatIsNotThereStays", one_link("{door 7 3|Nowhere}"), "Enter"},
    {"DoorWithAnInvalidReferenceIsIgnored", one_link("{door 0 0|Nothing}"), "Enter"},
    {"NoteAndGraphicLinksFollowTheirTargets", one_link("{note 1 1|Note} {graphic 1 1 line 5|Graphic}"),
     "Tab Enter"},
    {"JumpToALineOfThisCard", self_links(), "Enter"},
    {"JumpToALabelOfThisCard", self_links(), "Tab Enter"},
    {"KindFourNamingThisCardScrollsWithin", self_links(), "Tab Tab Enter"},
    {"JumpWithinTheCardThenReturn", self_links(), "Tab Enter Backspace"},
    {"JumpOnACardThatDoesNotScrollDoesNothing", self_links(""), "Enter Tab Enter"},
    {"PageDownOnTheLastPageGoesToTheMoreCard", more_card(30), "PgDn PgDn"},
    {"PageDownBeforeTheLastPageScrolls", more_card(30), "PgDn"},
    {"MoreMarkerAloneIsSelected", more_card(5), ""},
    {"MoreMarkerAfterALink", more_card(5, "  line \"{door 1 0|Stay}\"\n"), ""},
    {"MoreMarkerSelectedByTab", more_card(5, "  line \"{door 1 0|Stay}\"\n"), "Tab"},
    {"MoreMarkerFollowed", more_card(5, "  line \"{door 1 0|Stay}\"\n"), "Tab Enter"},
    {"MoreMarkerClicked", more_card(5), "click:75,22"},
    {"MoreMarkerLeavesWhenScrolledBack", more_card(30), "End Up"},
    {"PageDownWithoutMoreOnTheLastPageDoesNothing",
     std::string(kFramedHeader) + "topic 1\ncard 0\n  scroll\n" + numbered_lines(30, 30), "End PgDn"},
    {"PictureCardLeavesTheScreenAsItWas",
     one_link("{door 1 2|Picture}") + "card 2 picture\n  content empty\n", "Enter Enter Tab"},
    {"ReturnFromAPictureCard", one_link("{door 1 2|Picture}") + "card 2 picture\n  content empty\n",
     "Enter Backspace"},
    {"EntryAndExitEventsAreSkippedSilently",
     one_link("{door 1 2|Evented}") + "card 2\n  entry 9 0\n  exit 9 1\n  line \"{door 1 0|Back}\"\n",
     "Enter Enter"},
    {"ActionLinkWithoutListDoesNothing", one_link("{action 1 1|Act}"), "Enter"},
    // A field that no field block holds takes no value: refused.
    {"InputFieldIsRefused", one_link("{input 3 10}"), "Enter"},
};

class Following : public testing::TestWithParam<ReadingCase> {};

TEST_P(Following, ScreenMatchesGolden) { expect_reading_screen("Following", GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cards, Following, testing::ValuesIn(kFollowingCases), case_name);

}  // namespace
}  // namespace htx::test
