// Fields on cards: the text a field shows for its value and display options,
// and data entry through the reading loop as a user meets it (the screen
// rows after typing into an input field).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "support/reading_run.h"

namespace htx {
namespace {

struct DisplayCase {
  const char* name;
  std::string value;
  FieldDisplay display;
  int width;
  bool input;
  std::string shown;
};

constexpr FieldDisplay kDefault{};
constexpr FieldDisplay kDots{0, '_', '.', '-'};
constexpr FieldDisplay kRight{kInputRight | kOutputRight | kOutputFitted, '_', '.', '-'};
constexpr FieldDisplay kCentred{kInputCentred | kOutputCentred | kOutputFitted, '_', '.', '-'};

const DisplayCase kDisplayCases[] = {
    {"EmptyInputOfWidthEightIsEightBlanks", "", kDefault, 8, true, "        "},
    {"EmptyInputUsesTheEmptyFill", "", kDots, 5, true, "_____"},
    {"FilledInputUsesTheFilledFill", "ab", kDots, 5, true, "ab..."},
    {"RightAlignedValueAfterItsFill", "abc", kRight, 10, true, ".......abc"},
    {"CentredWhenTwoShorterThanTheWidth", "abcdefgh", kCentred, 10, true, ".abcdefgh."},
    {"NotCentredWhenOneShorter", "abcdefghi", kCentred, 10, true, "abcdefghi."},
    {"ValueLongerThanTheFieldShowsWhole", "abcdefgh", kDots, 4, true, "abcdefgh"},
    {"RightAlignedLongerValueStartsAtTheField", "abcdefgh", kRight, 4, true, "abcdefgh"},
    {"FittedOutputUsesTheOutputFill", "ab", kRight, 5, false, "---ab"},
    {"EmptyFittedOutputIsItsFill", "", kRight, 3, false, "---"},
    {"OutputWithoutFittingIsTheValueAsItIs", "abcdefgh", kDots, 4, false, "abcdefgh"},
    {"EmptyOutputWithoutFittingIsNothing", "", kDots, 4, false, ""},
};

class FieldText : public testing::TestWithParam<DisplayCase> {};

TEST_P(FieldText, ShowsTheValueInItsField) {
  const DisplayCase& c = GetParam();
  EXPECT_EQ(compose_field_text(c.value, c.display, uint8_t(c.width), c.input), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Values, FieldText, testing::ValuesIn(kDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> screen_rows(const std::string& dump) {
  std::vector<std::string> rows;
  std::istringstream in(dump);
  std::string row;
  for (int i = 0; i < 25 && std::getline(in, row); ++i) rows.push_back(row);
  return rows;
}

// Field 1 a text field of at most 6 characters, field 2 a number from 1 to
// 500, field 3 stored past the end of its record (a damaged document).
const char* const kFieldDocument = R"(field-records 1 64
topic 1
card 0
  line "Name {input 1 6} again {input 1 6} shown {output 1 6}|"
  line "Count {input 2 5} twin {input 2 5}|"
  line "Broken {input 3 4}|"
  line "{door 1 1|Next card}"
card 1
  line "Hello {output 1 6}|"
field-block
  field 1 type=1 max=6 offset=0
  field 2 type=2 max=5 offset=8 flags=1 options=0401002E2E2D080201000000F4010000
  field 3 type=1 max=6 offset=200
)";

struct EntryCase {
  const char* name;
  std::string script;
  int row;
  std::string starts_with;
};

const EntryCase kEntryCases[] = {
    {"TypedTextShowsInEveryFieldOfIt", "Enter \"Ann\" Enter", 0, "Name Ann    again Ann    shown Ann   |"},
    {"EscKeepsTheOldValue", "Enter \"Ann\" Enter Enter \"Bob\" Esc", 0, "Name Ann    again Ann"},
    {"TextLongerThanTheFieldIsRefused", "Enter \"abcdefgh\" Enter", 0, "Name abcdeh again abcdeh"},
    {"TwoInputsOfOneNumberBothShowIt", "Tab Tab Enter \"42\" Enter", 1, "Count 42... twin 42...|"},
    {"NumberFieldIgnoresLetters", "Tab Tab Tab Enter \"4x2\" Enter", 1, "Count 42... twin 42...|"},
    {"OutputOnAnotherCardShowsTheValue", "Enter \"Ann\" Enter Tab Tab Tab Tab Tab Tab Enter", 0,
     "Hello Ann   |"},
    {"FieldPastItsRecordTakesNoValue", "Tab Tab Tab Tab Enter \"x\" Enter", 2, "Broken     |"},
};

class FieldEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(FieldEntry, LeavesTheScreenShowingTheValue) {
  const EntryCase& c = GetParam();
  const test::ReadingResult result = test::read_document(kFieldDocument, c.script);
  ASSERT_TRUE(result.built) << result.error;
  const std::vector<std::string> rows = screen_rows(result.dump);
  ASSERT_GT(rows.size(), size_t(c.row));
  EXPECT_EQ(rows[size_t(c.row)].substr(0, c.starts_with.size()), c.starts_with) << result.dump;
}

INSTANTIATE_TEST_SUITE_P(Typing, FieldEntry, testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldEntryRange, DigitThatLeavesTheRangeIsNamedAtOnce) {
  // 7, 0 stay within 1 to 500; the third digit makes 700.
  const test::ReadingResult result = test::read_document(kFieldDocument, "Tab Tab Enter \"700\"");
  ASSERT_TRUE(result.built) << result.error;
  EXPECT_NE(result.dump.find("The highest number you can use is 500"), std::string::npos) << result.dump;
  const test::ReadingResult low = test::read_document(kFieldDocument, "Tab Tab Enter \"0\"");
  EXPECT_NE(low.dump.find("The lowest number you can use is 1"), std::string::npos) << low.dump;
}

}  // namespace
}  // namespace htx
