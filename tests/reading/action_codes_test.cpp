// The action codes a hot area hands the reading loop, and where each sends
// the reader: the codes it carries out as one of its own commands, the ones
// it treats apart, and the ones it ignores.
#include <gtest/gtest.h>

#include <string>

#include "engine/context.h"
#include "engine/document/document_state.h"
#include "reading/reading_documents.h"
#include "support/reading_run.h"

namespace htx::test {
namespace {

// Cards 1-0 (start), 1-1 (origin 1-2, next 1-2, previous 1-0) and 1-2; one
// hot area on the title bar whose code and card the case gives, key F2.
std::string hot_area_document(int code, int topic, int card) {
  return std::string(kFramedHeader) + "hot-area 0 0 5 " + std::to_string(code) + " " +
         std::to_string(topic) + " " + std::to_string(card) + " 0x3C00\n" +
         "topic 1\n"
         "card 0\n  title \"Home card\"\n  line \"{door 1 1|To card 1}\"\n"
         "card 1\n  title \"Card 1\"\n  origin 1 2\n  next 1 2\n  prev 1 0\n"
         "  line \"{door 1 2|To card 2}\"\n"
         "card 2\n  title \"Card 2\"\n  line \"{door 1 0|Home again}\"\n";
}

TEST(ActionCodes, HotAreaCodesMoveTheReader) {
  const struct {
    const char* name;
    int code, topic, card;
    int lands_on;  // the card of topic 1 the reader stands on at the end
    int beeps;
    const char* after = "";  // keys after the hot area's
  } cases[] = {
      {"JumpGoesToItsCard", 4, 1, 2, 2, 0},
      {"JumpToTopicZeroIsIgnored", 4, 0, 2, 1, 0},
      {"NextIsTheNextCard", 7, 0, 0, 2, 0},
      {"PrevIsThePreviousCard", 78, 0, 0, 0, 0},
      {"OriginIsTheOriginCard", 85, 0, 0, 2, 0},
      {"HomeIsTheStartCard", 10, 0, 0, 0, 0},
      {"BackReturns", 77, 0, 0, 0, 0},
      // A card's help command without a help card: the help page opens
      // over the card (Esc closes it).
      {"HelpIsTheHelpCommand", 67, 0, 0, 1, 0, "Esc"},
      // Codes that ask for a move the loop makes nothing of.
      {"AboutIsIgnored", 69, 0, 0, 1, 0},
      {"BookmarkIsIgnored", 73, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int card = -1;
    const ReadingResult result =
        read_document(hot_area_document(c.code, c.topic, c.card), std::string("Enter F2 ") + c.after,
                      [&](Context& ctx) { card = ctx.document->current_card; });
    ASSERT_TRUE(result.built) << result.error;
    EXPECT_EQ(card, c.lands_on);
    EXPECT_EQ(beeps_of(result.dump), c.beeps);
  }
}

TEST(ActionCodes, QuitEndsTheReading) {
  int card = -1;
  const ReadingResult result = read_document(hot_area_document(36, 0, 0), "Enter F2 Enter",
                                             [&](Context& ctx) { card = ctx.document->current_card; });
  ASSERT_TRUE(result.built) << result.error;
  // The loop returned before the last Enter could follow a link.
  EXPECT_FALSE(result.input_ended);
  EXPECT_EQ(card, 1);
}

}  // namespace
}  // namespace htx::test
