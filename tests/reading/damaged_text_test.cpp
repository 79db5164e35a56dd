// Errors while reading: a pending error is shown once, in a message box, at
// the next turn of the loop; a section that cannot be decoded leaves the
// window as it was; a card whose text cannot be opened ends the loop with
// the message for a damaged document.
#include <cstring>

#include "engine/content/card_text.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"
#include "reading/reading_cases.h"
#include "reading/reading_documents.h"
#include "support/document_fixture.h"

namespace htx::test {
namespace {

std::string sixty_line_card() {
  return std::string(kFramedHeader) + "topic 1\ncard 0\n  scroll\n" + numbered_lines(60, 30);
}

void pending_read_error(Context& ctx) {
  ctx.last_error = 5;
  ctx.current_file_name = "C:\\DOCS\\GUIDE.HTX";
}

TEST(PendingErrors, ShownOnceInAMessageBox) {
  const ReadingResult result = read_document(sixty_line_card(), "", {}, pending_read_error);
  ASSERT_TRUE(result.built) << result.error;
  expect_screen_matches_golden(result.dump, "reading", "PendingErrors_ShownOnceInAMessageBox");
}

TEST(PendingErrors, ClosedWithEnterAndForgotten) {
  int16_t left = -1;
  const ReadingResult result =
      read_document(sixty_line_card(), "Enter PgDn", [&](Context& ctx) { left = ctx.last_error; }, pending_read_error);
  ASSERT_TRUE(result.built) << result.error;
  EXPECT_EQ(left, 0);
  expect_screen_matches_golden(result.dump, "reading", "PendingErrors_ClosedWithEnterAndForgotten");
}

TEST(PendingErrors, FatalErrorEndsTheLoop) {
  int16_t left = 0;
  const ReadingResult result = read_document(
      sixty_line_card(), "PgDn", [&](Context& ctx) { left = ctx.last_error; }, [](Context& ctx) { ctx.last_error = -1; });
  ASSERT_TRUE(result.built) << result.error;
  EXPECT_FALSE(result.input_ended);  // the loop returned, the script not used up
  EXPECT_EQ(left, -1);
  EXPECT_EQ(result.status, 1);
}

TEST(PendingErrors, CardWhoseTextCannotBeOpenedEndsTheLoopSayingSo) {
  bool loop_returned_first = false;
  // The start card's only section claims to be a codec stream it is not.
  const auto inspect = [&](Context& ctx) { loop_returned_first = !run_ended(ctx); };
  const ReadingResult result = read_document("topic 1\ncard 0\n  line \"Text\"\n", "PgDn", inspect, [](Context& ctx) {
    uint8_t* record = ctx.buffers.work_buffer.data();
    const size_t length = ctx.document->card_record_length;
    // The section table entry is the record's last four bytes: method,
    // lines, size.
    record[length - 4] = kMethodCodec;
  });
  ASSERT_TRUE(result.built) << result.error;
  EXPECT_TRUE(loop_returned_first);  // the script was not used up
  // Said as a damaged document, never an end that looks like success.
  EXPECT_NE(result.dump.find("File corrupted"), std::string::npos) << result.dump;
  EXPECT_EQ(result.status, 8);
}

TEST(DamagedSection, ScrollingIntoItFailsAndLeavesTheWindow) {
  DocumentRun run;
  build::DocumentPlan plan = simple_document(1, 1);
  plan.topics[0].cards[0] = text_card(0, 30);
  plan.topics[0].cards[0].scroll = true;
  plan.topics[0].cards[0].sections.push_back(plan.topics[0].cards[0].sections[0]);
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open());
  Context& ctx = *run.ctx;
  ASSERT_NE(locate_card(ctx, 1, 0), 0u);
  ASSERT_TRUE(read_card_header(ctx));
  ASSERT_EQ(open_at_line(ctx, 0, 0), 1);
  ASSERT_EQ(draw_card_text(ctx, kDrawWindow), 1);
  const auto before = ctx.machine.video_ram;
  const int16_t top = run.doc().top_line;
  run.doc().section_method[1] = kMethodCodec;  // plain bytes read as a codec stream
  EXPECT_EQ(draw_card_text(ctx, kDrawPageDown), -1);
  EXPECT_NE(ctx.last_error, 0);
  EXPECT_EQ(run.doc().top_line, top);
  EXPECT_EQ(std::memcmp(before.data(), ctx.machine.video_ram.data(), before.size()), 0);
}

}  // namespace
}  // namespace htx::test
