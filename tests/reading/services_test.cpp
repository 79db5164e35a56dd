// What the reading loop does with the answers of a program's own screens:
// a search hit to go to, a note's place, the colour setup, text marking.
// The screens themselves are stand-ins here; what is under test is where
// the reader goes and what it draws afterwards.
#include <optional>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/loop/program_services.h"
#include "reading/reading_cases.h"
#include "reading/reading_documents.h"
#include "support/reading_run.h"

namespace htx::test {
namespace {

// Card 1-0 (start, scrolling, 60 lines, next 1-1), 1-1 (one line) and 1-3
// (scrolling, 60 lines). The window has 21 rows, two rows below the top.
std::string services_document() {
  return std::string(kFramedHeader) +
         "topic 1\n"
         "card 0\n  title \"Home card\"\n  scroll\n  next 1 1\n" + numbered_lines(60, 30) +
         "card 1\n  title \"Card 1\"\n  line \"{door 1 0|Home again}\"\n"
         "card 3\n  title \"Card 3\"\n  scroll\n" + numbered_lines(60, 30);
}

struct ServicesWhere {
  int card = -1;
  int top_line = -1;
  int beeps = -1;
};

ServicesWhere read_with(const std::string& script, const std::function<void(ProgramServices&)>& fill) {
  ServicesWhere w;
  const ReadingResult result = read_document(
      services_document(), script,
      [&](Context& ctx) {
        w.card = ctx.document->current_card;
        w.top_line = ctx.document->top_line;
      },
      [&](Context& ctx) {
        ProgramServices services;
        services.catalogue = ctx.messages.catalogue;
        fill(services);
        install_program_services(ctx, std::move(services));
      });
  EXPECT_TRUE(result.built) << result.error;
  w.beeps = beeps_of(result.dump);
  return w;
}

TEST(ProgramServices, SearchHitsAreWhereTheReaderGoes) {
  const struct {
    const char* name;
    std::optional<SearchHit> hit;
    const char* script;  // after the search key
    ServicesWhere where;
  } cases[] = {
      // The hit's line comes to rest ten rows down the window.
      {"AnotherCardAtItsLine", SearchHit{1, 3, 40}, "", {3, 30, 0}},
      {"AnotherCardNearItsTop", SearchHit{1, 1, 0}, "", {1, 0, 0}},
      {"HereInsideTheWindowStays", SearchHit{1, 0, 5}, "", {0, 0, 0}},
      {"HereBelowTheWindowScrolls", SearchHit{1, 0, 50}, "", {0, 40, 0}},
      {"HereScrolledIsRememberedOnTheWayBack", SearchHit{1, 0, 50}, "Backspace", {0, 0, 0}},
      {"HerePastTheTextBeeps", SearchHit{1, 0, 60}, "", {0, 0, 1}},
      {"NoHitBeeps", std::nullopt, "", {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Command> asked;
    const ServicesWhere w = read_with(std::string("\"=\" ") + c.script, [&](ProgramServices& s) {
      s.search = [&](Context&, Command command) {
        asked.push_back(command);
        return c.hit;
      };
    });
    EXPECT_EQ(w.card, c.where.card);
    EXPECT_EQ(w.top_line, c.where.top_line);
    EXPECT_EQ(w.beeps, c.where.beeps);
    EXPECT_EQ(asked, std::vector<Command>{Command::kNextHit});
  }
}

TEST(ProgramServices, SearchKeysAskForTheirCommand) {
  std::vector<Command> asked;
  const ServicesWhere w = read_with("\"+\" \"-\" \"_\" Space", [&](ProgramServices& s) {
    s.search = [&](Context&, Command command) {
      asked.push_back(command);
      return std::optional<SearchHit>(SearchHit{1, 0, 1});
    };
  });
  EXPECT_EQ(asked, (std::vector<Command>{Command::kNextHit, Command::kPreviousHit,
                                         Command::kPreviousHit, Command::kClearHilite}));
  // Clearing the hilite finds nothing, and that is not refused.
  EXPECT_EQ(w.beeps, 0);
}

TEST(ProgramServices, TheNotepadSendsTheReaderToANotesPlace) {
  using Kind = NotepadOutcome::Kind;
  const struct {
    const char* name;
    NotepadOutcome outcome;
    const char* script;  // after the menu
    ServicesWhere where;
  } cases[] = {
      {"ALineOfThisCard", {Kind::kLineHere, 0, 0, 30}, "", {0, 30, 0}},
      {"ALineOfThisCardIsRememberedOnTheWayBack", {Kind::kLineHere, 0, 0, 30}, "Backspace", {0, 0, 0}},
      {"ALinePastTheTextDoesNothing", {Kind::kLineHere, 0, 0, 60}, "", {0, 0, 0}},
      {"AnotherCardAtItsLine", {Kind::kCardAndLine, 1, 3, 20}, "", {3, 20, 0}},
      {"ACardOfTopicZeroDoesNothing", {Kind::kCardAndLine, 0, 3, 20}, "", {0, 0, 0}},
      {"StayingDoesNothing", {Kind::kStay, 1, 3, 20}, "", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int opened = 0;
    const ServicesWhere w = read_with(std::string("Esc ") + c.script, [&](ProgramServices& s) {
      s.menu = [](Context&) { return Command::kNotepad; };
      s.notepad = [&](Context&) {
        ++opened;
        return c.outcome;
      };
    });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w.card, c.where.card);
    EXPECT_EQ(w.top_line, c.where.top_line);
    EXPECT_EQ(w.beeps, c.where.beeps);
  }
}

TEST(ProgramServices, AfterTheColourSetupEverythingIsDrawnAgain) {
  const ReadingResult before = read_document(services_document(), "Down Down");
  const ReadingResult after = read_document(
      services_document(), "Down Down Esc", {}, [](Context& ctx) {
        ProgramServices services;
        services.catalogue = ctx.messages.catalogue;
        services.menu = [](Context&) { return Command::kColours; };
        // The setup screen covers everything and leaves its own colours.
        services.colour_setup = [](Context& c) {
          for (size_t i = 0; i < c.machine.video_ram.size(); i += 2) {
            c.machine.video_ram[i] = '#';
            c.machine.video_ram[i + 1] = 0x4F;
          }
        };
        install_program_services(ctx, std::move(services));
      });
  ASSERT_TRUE(before.built && after.built);
  EXPECT_EQ(after.dump, before.dump);
}

TEST(ProgramServices, TextMarkingEndsWithACommandCarriedOut) {
  int marked = 0;
  const ServicesWhere w = read_with("shift:down wait:3 shift:up", [&](ProgramServices& s) {
    s.text_marking = [&](Context&, uint16_t) {
      ++marked;
      return Command::kNextCard;
    };
  });
  // Once for one press of Shift, however long it is held.
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(w.card, 1);
  EXPECT_EQ(w.beeps, 0);
}

}  // namespace
}  // namespace htx::test
