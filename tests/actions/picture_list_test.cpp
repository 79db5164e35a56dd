// A picture card's content is a list without a list header: shown by
// running it, its hotspots' bodies run from inside it, and what the run
// reports tells the loop whether anything is on the screen.
#include <gtest/gtest.h>

#include "engine/actions/interpreter.h"
#include "engine/actions/picture_card.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "support/document_fixture.h"

namespace htx::test {
namespace {

struct PictureCard {
  DocumentRun run;
  bool ok = false;
  PictureCard(const std::string& records, const std::string& storage = "plain") {
    const std::string source = "topic 1\ncard 0\n  line \"x\"\ncard 1 picture\n  title \"Picture\"\n  next 1 0\n"
                               "  content " + storage + "\n" + records;
    ok = run.build_source(source) && run.open() && locate_card(*run.ctx, 1, 1) && read_card_header(*run.ctx);
    EXPECT_TRUE(ok) << run.error;
  }
};

TEST(ActionPictureList, ResultsOfShowingThePicture) {
  const struct {
    const char* name;
    const char* records;
    int result;
    int card;  // the jump's target card
  } cases[] = {
      {"NothingDrawnIsNothingShown", "  RECORD 9\n", kPictureNothingShown, 0},
      {"QuitEndsTheReader", "  QUIT\n", kPictureQuit, 0},
      {"JumpGoesOn", "  JUMP 1 0\n", kPictureJump, 0},
      {"NextReadsThePicturesOwnReferences", "  JUMP NEXT\n", kPictureJump, 0},
      {"MissingPictureIsNothingShown", "  GRAPHIC \"NONE.PCX\" 0 0\n  JUMP 1 0\n", kPictureNothingShown, 0},
      // Only a text card has text to draw again.
      {"RefreshEndsTheList", "  REFRESH\n  JUMP 1 0\n", kPictureNothingShown, 0},
  };
  for (const auto& c : cases) {
    for (const char* storage : {"plain", "xor", "compressed"}) {
      SCOPED_TRACE(std::string(c.name) + " " + storage);
      PictureCard card(c.records, storage);
      ASSERT_TRUE(card.ok);
      CardRef target;
      EXPECT_EQ(show_picture_card(*card.run.ctx, target), c.result);
      if (c.result == kPictureJump) {
        EXPECT_EQ(target, (CardRef{1, uint8_t(c.card)}));
      }
      EXPECT_STREQ(card.run.doc().card_title, "Picture");
    }
  }
}

TEST(ActionPictureList, EmptyContentShowsNothing) {
  PictureCard card("");
  ASSERT_TRUE(card.ok);
  card.run.ctx->buffers.work_buffer[4] = 0;  // the content flag
  CardRef target;
  EXPECT_EQ(show_picture_card(*card.run.ctx, target), kPictureNothingShown);
}

// Hotspot 1 has a body (jump to 1-0 via its GOTO), hotspot 2 leads to a
// card; the list goes on after each body's STOP.
const char* kHotspots =
    "  HOTSPOT shapes=0\n"
    "  GOTO 7\n"
    "  STOP\n"
    "  HOTSPOT target 1 0\n"
    "  RECORD 9\n"
    "  :7\n"
    "  JUMP 1 0\n";

TEST(ActionPictureList, HotspotBodiesArePassedOverAndRunApart) {
  PictureCard card(kHotspots);
  ASSERT_TRUE(card.ok);
  CardRef target;
  // Shown, the first body is passed over up to its STOP; the label after
  // the second hotspot is then reached in order and jumps.
  EXPECT_EQ(show_picture_card(*card.run.ctx, target), kPictureJump);

  // Run as a body (the records after the first HOTSPOT): its GOTO finds
  // the label anywhere in the card's list.
  const int first_body = 3 + 10;  // after the HOTSPOT record of 10 payload bytes
  target = {};
  EXPECT_EQ(run_picture_body(*card.run.ctx, size_t(first_body), target), kRunJump);
  EXPECT_EQ(target, (CardRef{1, 0}));
}

TEST(ActionPictureList, BodyEndsAtItsStopOrAtTheNextHotspot) {
  // The body's STOP returns to top level: the records after it run.
  PictureCard returns("  HOTSPOT shapes=0\n  RECORD 9\n  STOP\n  JUMP 1 0\n");
  ASSERT_TRUE(returns.ok);
  CardRef target;
  // Bodies run from the list of the picture on the screen.
  EXPECT_EQ(run_picture_body(*returns.run.ctx, 13, target), kRunCarryOn);
  show_picture_card(*returns.run.ctx, target);
  EXPECT_EQ(run_picture_body(*returns.run.ctx, 13, target), kRunJump);

  // A HOTSPOT met while still in the body ends the run.
  PictureCard ends("  HOTSPOT shapes=0\n  RECORD 9\n  HOTSPOT shapes=0\n  STOP\n  JUMP 1 0\n");
  ASSERT_TRUE(ends.ok);
  show_picture_card(*ends.run.ctx, target);
  EXPECT_EQ(run_picture_body(*ends.run.ctx, 13, target), kRunCarryOn);

  // A body offset past the list runs nothing.
  EXPECT_EQ(run_picture_body(*ends.run.ctx, 5000, target), kRunCarryOn);
}

}  // namespace
}  // namespace htx::test
