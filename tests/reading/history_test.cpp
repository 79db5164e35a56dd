// The way back: what the history keeps after many jumps, where returns lead
// when it is used up, and what a return restores.
#include "engine/document/document_state.h"
#include "reading/reading_cases.h"
#include "reading/reading_documents.h"

namespace htx::test {
namespace {

// Cards 1-0 .. 1-(count-1), each with one link to the next.
std::string chain(int count, const std::string& header = "") {
  std::string out = header + "topic 1\n";
  for (int i = 0; i < count; ++i) {
    out += "card " + std::to_string(i) + "\n  line \"Card " + std::to_string(i) + " {door 1 " +
           std::to_string((i + 1) % count) + "|next}\"\n";
  }
  return out;
}

std::string repeat(const char* key, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += std::string(key) + " ";
  return out;
}

struct Where {
  int topic = -1, card = -1, top_line = -1, history_top = -2, selected = -2;
  std::vector<int> history_cards;
};

Where read_and_look(const std::string& source, const std::string& script, std::string* dump = nullptr,
                    int* beeps = nullptr) {
  Where w;
  const ReadingResult result = read_document(source, script, [&](Context& ctx) {
    const DocumentState& doc = *ctx.document;
    w.topic = doc.current_topic;
    w.card = doc.current_card;
    w.top_line = doc.top_line;
    w.history_top = doc.history_top;
    w.selected = ctx.content.links.selected;
    for (int i = 0; i <= doc.history_top; ++i) w.history_cards.push_back(doc.history[size_t(i)].card);
    if (beeps) *beeps = int(ctx.machine.speaker.beeps);
  });
  EXPECT_TRUE(result.built) << result.error;
  if (dump) *dump = result.dump;
  return w;
}

TEST(History, SixtyJumpsKeepTheLastFiftyCardsLeft) {
  const Where w = read_and_look(chain(70), repeat("Enter", 60));
  EXPECT_EQ(w.card, 60);
  ASSERT_EQ(w.history_top, kHistoryEntries - 1);
  EXPECT_EQ(w.history_cards.front(), 10);
  EXPECT_EQ(w.history_cards.back(), 59);
}

TEST(History, FiftyReturnsLeadBackToTheCardLeftFiftyJumpsAgo) {
  const Where w = read_and_look(chain(70), repeat("Enter", 60) + repeat("Backspace", 50));
  EXPECT_EQ(w.card, 10);
  EXPECT_EQ(w.history_top, -1);
}

TEST(History, TheFiftyFirstReturnGoesHomeAndTheNextBeeps) {
  int beeps = -1;
  Where w = read_and_look(chain(70), repeat("Enter", 60) + repeat("Backspace", 51), nullptr, &beeps);
  EXPECT_EQ(w.card, 0);
  EXPECT_EQ(beeps, 0);
  w = read_and_look(chain(70), repeat("Enter", 60) + repeat("Backspace", 52), nullptr, &beeps);
  EXPECT_EQ(w.card, 0);
  EXPECT_EQ(beeps, 1);
}

TEST(History, ReturnWithAnAlternateStartGoesThere) {
  // Start card 1-0, alternate start 1-2; reading begins at 1-0 here because
  // the home is not hidden.
  const Where w = read_and_look(chain(5, "alt-start 1 2\n"), "Backspace");
  EXPECT_EQ(w.card, 2);
}

TEST(History, WithAnAlternateStartTheStartCardsEntryIsUsedUp) {
  // 1-0 -> 1-1: the return pops 1-0, the start card, which an alternate
  // start card hides: nothing happens. The next return, with the history
  // empty, goes to the alternate start card.
  const std::string doc = chain(5, "alt-start 1 2\n");
  int beeps = -1;
  Where w = read_and_look(doc, "Enter Backspace", nullptr, &beeps);
  EXPECT_EQ(w.card, 1);
  EXPECT_EQ(w.history_top, -1);
  EXPECT_EQ(beeps, 0);
  w = read_and_look(doc, "Enter Backspace Backspace");
  EXPECT_EQ(w.card, 2);
}

TEST(History, HiddenHomeSkipsTheStartCardsEntry) {
  // Reading begins at the alternate start 1-1; 1-1 -> 1-2 -> 1-3 -> 1-4 ->
  // 1-0 (the start card) -> 1-1. Returning pops 1-0 first: used up, nothing
  // happens; the next return goes to 1-4.
  const std::string doc = chain(5, "flags b=16\nalt-start 1 1\n");
  Where w = read_and_look(doc, repeat("Enter", 5) + "Backspace");
  EXPECT_EQ(w.card, 1);
  EXPECT_EQ(w.history_top, 3);
  w = read_and_look(doc, repeat("Enter", 5) + "Backspace Backspace");
  EXPECT_EQ(w.card, 4);
}

TEST(History, AFailedJumpPushesNothing) {
  const Where w = read_and_look("topic 1\ncard 0\n  line \"{door 4 4|Nowhere}\"\n", "Enter Enter");
  EXPECT_EQ(w.card, 0);
  EXPECT_EQ(w.history_top, -1);
}

// Card 1-0 scrolls: 60 numbered lines with links on lines 0, 1, 2 and 30.
std::string link_rows() {
  return std::string(kFramedHeader) + "topic 1\ncard 0\n  scroll\n" +
         "  line \"{door 1 1|First}\"\n  line \"{door 1 1|Second}\"\n  line \"{door 1 1|Third}\"\n" +
         numbered_lines(60, 60, "{door 1 1|Deep} ", 27) + "card 1\n  line \"{door 1 0|Back}\"\n";
}

TEST(History, ReturnSelectsTheThirdLinkAgain) {
  std::string dump;
  const Where w = read_and_look(link_rows(), "Tab Tab Enter Backspace", &dump);
  EXPECT_EQ(w.card, 0);
  EXPECT_EQ(w.selected, 2);
  expect_screen_matches_golden(dump, "reading", "History_ReturnSelectsTheThirdLinkAgain");
}

TEST(History, ReturnRestoresTheScrolledPositionAndItsLink) {
  std::string dump;
  const Where w = read_and_look(link_rows(), "PgDn Enter Backspace", &dump);
  EXPECT_EQ(w.top_line, 21);
  EXPECT_EQ(w.selected, 0);  // the deep link, first in the window then
  expect_screen_matches_golden(dump, "reading", "History_ReturnRestoresTheScrolledPositionAndItsLink");
}

TEST(History, ReturnAfterAJumpWithinTheCardOnlyScrolls) {
  const std::string doc = std::string(kFramedHeader) + "topic 1\ncard 0\n  scroll\n" +
                          "  line \"{door line 40|Down} {door 1 1|Away}\"\n" + numbered_lines(60, 60);
  const Where w = read_and_look(doc + "card 1\n  line \"x\"\n", "Tab Shift-Tab Enter Backspace");
  EXPECT_EQ(w.card, 0);
  EXPECT_EQ(w.top_line, 0);
  EXPECT_EQ(w.history_top, -1);
}

}  // namespace
}  // namespace htx::test
