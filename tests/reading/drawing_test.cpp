// What a text card looks like: frame corners, title places and alignments,
// bar strings, hilites, literal bytes, unknown codes and the More marker.
#include "reading/reading_cases.h"

namespace htx::test {
namespace {

std::string framed(const std::string& frame, const std::string& more = "") {
  return "frame " + frame + "\n" + more +
         "topic 1\ncard 0\n"
         "  line \"A framed card.\"\n"
         "  line \"Its second line.\"\n";
}

std::string titled(const std::string& doc_pos, const std::string& card_pos) {
  return "title \"Guide\"\ntitle-bar\ncommand-bar\nframe 1 1 1 1\n"
         "doc-title-pos " + doc_pos + "\ncard-title-pos " + card_pos + "\n"
         "topic 1\ncard 0\n  title \"First card\"\n  line \"Text.\"\n";
}

const ReadingCase kDrawingCases[] = {
    {"FrameDoubleTopSingleSides", framed("1 1 2 2"), ""},
    {"FrameSingleTopDoubleSides", framed("2 2 1 1"), ""},
    {"FrameLeftAndTopOnly", framed("1 0 1 0"), ""},
    {"FrameUnderTitleAndCommandBars", framed("2 2 2 2", "title-bar\ncommand-bar\n"), ""},
    {"FrameUnderCommandBarOnTop", framed("1 1 1 1", "title-bar\ncommand-bar\ncommand-bar-on-top\n"), ""},
    {"TitlesInBarsCentredAndRight", titled("1 1", "2 2"), ""},
    {"TitlesInFrameLinesLeftAndRight", titled("3 0", "4 2"), ""},
    {"TitlesInFrameLinesCentredAndLeftInBar", titled("4 1", "1 0"), ""},
    {"BarStringsWithButtonRuns",
     "title-bar\ncommand-bar\n"
     "top-bar \"\\x01\\x04Esc:\\x00\\x06 Menu \\x01\\x04Home\"\n"
     "bottom-bar \"\\x00\\x03F1 \\x01\\x04Help\\x00\\x00\\x01\\x05Alt-X\"\n"
     "topic 1\ncard 0\n  line \"Between the bars.\"\n",
     ""},
    {"HiliteOnlyLineIsNotSelectable",
     "topic 1\ncard 0\n  line \"{hilite|Only a hilite here}\"\n  line \"{door 1 1|A link}\"\n"
     "card 1\n  line \"Other card.\"\n",
     ""},
    {"LiteralByteTenShowsAsOneCharacter",
     "topic 1\ncard 0\n  line \"Before{byte 10}after\"\n", ""},
    {"UnknownCodeHidesTheRestOfTheLine",
     "topic 1\ncard 0\n  line \"Shown {code Z 1 0|odd} never shown\"\n  line \"{code QX 1 0|two}x {door 1 0|loop}\"\n"
     "  line \"Next line shown.\"\n",
     ""},
    {"LinkKindsInTheirColours",
     "topic 1\ncard 0\n"
     "  line \"{door 1 1|Door} {note 1 1|Note} {graphic 1 1|Graphic} {action 1 1|Action}\"\n"
     "  line \"{action-coloured 1 1|Coloured} {label|Label} {input 1 8}|{output 2 6}|\"\n"
     "card 1\n  line \"Other.\"\n",
     ""},
    {"FiveLineCardInTwentyRowsShowsMore",
     "title-bar\ncommand-bar\nframe 1 1 1 1\n"
     "topic 1\ncard 0\n  more 1 1\n"
     "  line \"One\"\n  line \"Two\"\n  line \"Three\"\n  line \"Four\"\n  line \"Five\"\n"
     "card 1\n  line \"More card.\"\n",
     ""},
    {"ShorterTitleLeavesNoRemains",
     "title-bar\ncommand-bar\nframe 1 1 1 1\ncard-title-pos 3 1\n"
     "topic 1\ncard 0\n  title \"A rather long title for the first card\"\n  line \"{door 1 1|On}\"\n"
     "card 1\n  title \"Short\"\n  line \"Second card.\"\n",
     "Enter"},
    {"CardWithoutATitleShowsTheBareLine",
     "title-bar\ncommand-bar\nframe 1 1 1 1\ncard-title-pos 3 1\n"
     "topic 1\ncard 0\n  title \"A rather long title for the first card\"\n  line \"{door 1 1|On}\"\n"
     "card 1\n  line \"No title here.\"\n",
     "Enter"},
    {"LongLineIsCutAtTheWindowEdge",
     "frame 1 1 1 1\ntopic 1\ncard 0\n"
     "  line \"0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890\"\n",
     ""},
};

class Drawing : public testing::TestWithParam<ReadingCase> {};

TEST_P(Drawing, ScreenMatchesGolden) { expect_reading_screen("Drawing", GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cards, Drawing, testing::ValuesIn(kDrawingCases), case_name);

}  // namespace
}  // namespace htx::test
