// The bundled guided tour, read the way its pages tell a new user to.
#include <fstream>
#include <sstream>

#include "reading/reading_cases.h"

namespace htx::test {
namespace {

std::string sample(const char* name) {
  std::ifstream in(std::string(HTX_SOURCE_DIR) + "/samples/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct TourCase {
  const char* name;
  const char* file;
  const char* script;
};

const TourCase kTourCases[] = {
    {"Welcome", "tour.src", ""},
    {"FollowTheSelectionBarCard", "tour.src", "Enter"},
    {"LetterKeysPickAFruit", "tour.src", "Enter \"b\" \"b\""},
    {"ScrollingCardAfterPageDown", "tour.src", "Tab Tab Enter PgDn"},
    {"ScrollingCardAtTheEnd", "tour.src", "Tab Tab Enter End"},
    {"LabelLinkJumpsToTheMiddle", "tour.src", "Tab Tab Enter Enter"},
    {"LabelJumpReturnsToTheTop", "tour.src", "Tab Tab Enter Tab Enter Backspace"},
    {"MoreCardShowsItsMarker", "tour.src", "Tab Tab Tab Enter"},
    {"MoreMarkerClickedGoesOn", "tour.src", "Tab Tab Tab Enter click:75,22"},
    {"PathWalkedAndReturned", "tour.src", "Tab Enter Enter Enter Enter Backspace Backspace"},
    {"NextCardButton", "tour.src", "key:0x3100 key:0x3100"},
    {"HomeButtonClicked", "tour.src", "key:0x3100 key:0x3100 click:75,0"},
    {"KeysGridMovesDown", "keys.src", "Down Right"},
    {"ScriptsShowABox", "tour.src", "Tab Tab Tab Tab Tab Tab Enter Enter"},
    {"ScriptsMenuOpen", "tour.src", "Tab Tab Tab Tab Tab Tab Enter Tab Enter Down"},
    {"ScriptsMenuJumps", "tour.src", "Tab Tab Tab Tab Tab Tab Enter Tab Enter \"s\" wait:1"},
    {"ScriptsQuestionChoosesACard", "tour.src", "Tab Tab Tab Tab Tab Tab Enter Tab Tab Enter Tab Enter wait:1"},
};

void PrintTo(const TourCase& c, std::ostream* os) { *os << c.name; }

class SampleTour : public testing::TestWithParam<TourCase> {};

TEST_P(SampleTour, ScreenMatchesGolden) {
  const TourCase& c = GetParam();
  const ReadingResult result = read_document(sample(c.file), c.script);
  ASSERT_TRUE(result.built) << result.error;
  expect_screen_matches_golden(result.dump, "reading", std::string("SampleTour_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Tour, SampleTour, testing::ValuesIn(kTourCases),
                         [](const testing::TestParamInfo<TourCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace htx::test
