// Entry and exit events, action links and hot areas in the reading loop:
// where their jumps lead, what the way back remembers, and the guard that
// breaks a cycle of events jumping to each other.
#include <gtest/gtest.h>

#include "engine/loop/history.h"
#include "support/action_script.h"
#include "support/reading_run.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

struct Stand {
  int card = -1;
  int history = -1;  // stops on the way back
  int top_card = -1; // the card the way back returns to first
  int beeps = -1;
  std::string dump;
};

Stand read(const std::string& source, const std::string& keys) {
  Stand stand;
  // Each jump an event asks for is made at the loop's next turn.
  const ReadingResult result = read_document(source, keys + " wait:1 wait:1", [&](Context& ctx) {
    stand.card = ctx.document->current_card;
    stand.history = ctx.document->history_top + 1;
    if (ctx.document->history_top >= 0)
      stand.top_card = ctx.document->history[size_t(ctx.document->history_top)].card;
  });
  EXPECT_TRUE(result.built) << result.error;
  const size_t at = result.dump.find("\nbeeps ");
  if (at != std::string::npos) stand.beeps = std::stoi(result.dump.substr(at + 7));
  stand.dump = result.dump;
  return stand;
}

// Cards 1-0 (a door to 1-1 and one to 1-3), 1-1 .. 1-3; lists as given.
std::string events_document(const std::string& card1_extra, const std::string& lists,
                            const std::string& header = "") {
  return header +
         "topic 1\n"
         "card 0\n  title \"Start\"\n  line \"{door 1 1|To one} {door 1 3|To three}\"\n"
         "card 1\n  title \"One\"\n" + card1_extra + "  line \"{door 1 0|Home}\"\n"
         "card 2\n  title \"Two\"\n  line \"Card two\"\n"
         "card 3\n  title \"Three\"\n  line \"Card three\"\n"
         "action-block\n" + lists;
}

TEST(ActionEvents, EntryEventThatJumpsPushesTheCardItLeft) {
  const Stand stand = read(events_document("  entry 1 60\n", "  list 1 60\n    JUMP 1 2\n"), "Enter");
  EXPECT_EQ(stand.card, 2);
  // The way back holds the start card and the card whose event jumped.
  EXPECT_EQ(stand.history, 2);
  EXPECT_EQ(stand.top_card, 1);
}

TEST(ActionEvents, ExitEventThatJumpsReplacesTheTarget) {
  // Leaving card 1 for the start card, its exit event sends the reader to 3.
  const Stand stand = read(events_document("  exit 1 61\n", "  list 1 61\n    JUMP 1 3\n"), "Enter Enter");
  EXPECT_EQ(stand.card, 3);
  EXPECT_EQ(stand.top_card, 1);
}

TEST(ActionEvents, ExitEventRunsOnTheWayBackToo) {
  const Stand stand = read(events_document("  exit 1 61\n", "  list 1 61\n    JUMP 1 3\n"), "Enter Backspace");
  EXPECT_EQ(stand.card, 3);
}

TEST(ActionEvents, EventThatGoesBackReturns) {
  const Stand stand = read(events_document("  entry 1 60\n", "  list 1 60\n    JUMP BACK\n"), "Enter");
  EXPECT_EQ(stand.card, 0);
  EXPECT_EQ(stand.history, 0);
}

TEST(ActionEvents, ActionLinkShowsATextBoxThenJumps) {
  TempDir temp;
  const std::string box_dump = temp.file("box.dump");
  ScriptSetup setup;
  const ScriptOutcome out =
      run_script("TEXT 8 20 12 60 frame=1 \"The list speaks.\"\nJUMP 1 3\n", "dump:" + box_dump + " Space", setup);
  ASSERT_TRUE(out.built) << out.error;
  EXPECT_EQ(out.card, 3);
  const std::string seen = screen_rows(temp.read("box.dump"));
  EXPECT_NE(seen.find("The list speaks."), std::string::npos) << seen;
  EXPECT_EQ(screen_rows(out.dump).find("The list speaks."), std::string::npos);
}

TEST(ActionEvents, HotAreaRunsAListThroughEvent) {
  // A hot area on row 24 with command 81 (EVENT) names list 1-62; Alt-E
  // is its key.
  const std::string source =
      events_document("", "  list 1 62\n    JUMP 1 2\n", "hot-area 24 0 9 81 1 62 0x1200\n");
  EXPECT_EQ(read(source, "Alt-E").card, 2);
  EXPECT_EQ(read(source, "click:3,24").card, 2);
}

TEST(ActionEvents, EventsJumpingInACycleStopAndBeep) {
  // Cards 1 and 2 send the reader to each other from their entry events.
  const std::string source = events_document(
      "  entry 1 60\n", "  list 1 60\n    JUMP 1 2\n  list 1 61\n    JUMP 1 1\n");
  std::string cyclic = source;
  cyclic.replace(cyclic.find("card 2\n  title \"Two\"\n"), 21, "card 2\n  title \"Two\"\n  entry 1 61\n");
  // Every turn of the loop makes one jump (and reads the keyboard and the
  // mouse once each); no key comes in between.
  std::string turns;
  for (int i = 0; i < 150; ++i) turns += " wait:1";
  const Stand stand = read(cyclic, "Enter" + turns);
  EXPECT_EQ(stand.beeps, 1);
  // The reader stays on the card it reached. A key starts the count afresh:
  // going back enters a card of the cycle again, and it takes 64 more
  // jumps before the next beep.
  EXPECT_TRUE(stand.card == 1 || stand.card == 2);
  const Stand after = read(cyclic, "Enter" + turns + " Backspace" + turns);
  EXPECT_EQ(after.beeps, 2);
}

}  // namespace
}  // namespace htx::test
