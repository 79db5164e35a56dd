// The navigator's pieces that action lists use directly: the cards symbolic
// targets name, and drawing the current card again.
#include "engine/loop/navigator.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/content/content_state.h"
#include "engine/context.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_state.h"
#include "reading/reading_cases.h"
#include "reading/reading_documents.h"
#include "support/reading_run.h"

namespace htx::test {
namespace {

TEST(Navigator, SymbolicTargetsNameTheCardsReferences) {
  auto doc = std::make_unique<DocumentState>();
  doc->next_ref = {1, 2};
  doc->prev_ref = {1, 3};
  doc->more_ref = {1, 4};
  doc->origin_ref = {0, 0};  // absent
  doc->start_ref = {2, 0};
  const struct {
    const char* name;
    ActionCode code;
    CardRef alt_start;
    std::optional<CardRef> expected;
  } cases[] = {
      {"Next", ActionCode::kNext, {}, CardRef{1, 2}},
      {"Previous", ActionCode::kPrevious, {}, CardRef{1, 3}},
      {"More", ActionCode::kMore, {}, CardRef{1, 4}},
      {"AbsentOriginIsNothing", ActionCode::kOrigin, {}, std::nullopt},
      {"HomeIsTheStartCard", ActionCode::kHome, {}, CardRef{2, 0}},
      {"HomeIsTheAlternateStartWhenValid", ActionCode::kHome, {3, 1}, CardRef{3, 1}},
      {"HomeSkipsAnInvalidAlternateStart", ActionCode::kHome, {10000, 1}, CardRef{2, 0}},
      {"BackIsOneStepBack", ActionCode::kBack, {}, CardRef{-1, 0}},
      {"JumpIsNoSymbol", ActionCode::kJump, {}, std::nullopt},
      {"QuitIsNoSymbol", ActionCode::kQuit, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc->alt_start_ref = c.alt_start;
    EXPECT_EQ(symbolic_target(*doc, c.code), c.expected);
  }
}

// Card 1-0: scrolling, a title, two links on line 30 (the second selected
// by the script once a page down shows them).
std::string redraw_document() {
  return std::string(kFramedHeader) + "card-title-pos 4 2\n" +
         "topic 1\n"
         "card 0\n  title \"Home card\"\n  scroll\n" +
         numbered_lines(60, 30, "{door 1 1|First} {door 1 1|Second} ", 30) +
         "card 1\n  line \"Card 1\"\n";
}

struct Redrawn {
  std::string before;  // the screen the user saw
  std::string after;   // after scribbling over it and redrawing
  bool drawn = false;
  int selected = -1;
};

// Reads to the scrolled card with the second link selected, then overwrites
// row `scribble_row` and the window's first text row and redraws.
// (Screens are compared with EXPECT_TRUE: two 4 000-byte screens printed
// side by side would tell nothing.)
Redrawn read_and_redraw(bool whole_screen, int scribble_row) {
  Redrawn r;
  auto screen = [](Context& ctx) {
    return std::string(ctx.machine.video_ram.begin(), ctx.machine.video_ram.end());
  };
  read_document(redraw_document(), "PgDn Down", [&](Context& ctx) {
    r.before = screen(ctx);
    const DocumentState& doc = *ctx.document;
    auto scribble = [&](int row, int first, int last) {
      for (int col = first; col <= last; ++col) ctx.machine.video_ram[size_t(row * 80 + col) * 2] = '#';
    };
    scribble(scribble_row, 0, 79);
    scribble(doc.rows_above, doc.text_left, doc.text_right);
    r.drawn = redraw_card(ctx, whole_screen);
    r.after = screen(ctx);
    r.selected = ctx.content.links.selected;
  });
  return r;
}

TEST(Navigator, RedrawingTheWholeScreenGivesBackWhatWasThere) {
  const Redrawn r = read_and_redraw(true, 0);  // the title bar too
  ASSERT_TRUE(r.drawn);
  EXPECT_TRUE(r.after == r.before);
  // The link selected before, found again by its place in the text.
  EXPECT_EQ(r.selected, 1);
}

TEST(Navigator, RedrawingTheCardLeavesTheBarsAlone) {
  const Redrawn r = read_and_redraw(false, 0);
  ASSERT_TRUE(r.drawn);
  // The text window is back; the scribbled title bar is not drawn again.
  EXPECT_TRUE(r.after.substr(160) == r.before.substr(160));
  EXPECT_EQ(r.after[0], '#');
  EXPECT_EQ(r.selected, 1);
}

TEST(Navigator, NoRedrawOnACardThatIsNotText) {
  bool drawn = true;
  read_document(redraw_document(), "", [&](Context& ctx) {
    ctx.document->card_type = 2;
    drawn = redraw_card(ctx, true);
  });
  EXPECT_FALSE(drawn);
}

}  // namespace
}  // namespace htx::test
