// A document or a volume cut short: every failed read names the file it
// failed on, however many come after the first and whatever else has used
// the file-name buffer in between.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"
#include "support/document_fixture.h"

namespace htx {
namespace {

TEST(ReadErrors, EveryFailedReadNamesTheDocument) {
  test::DocumentRun run;
  build::DocumentPlan plan = test::simple_document(12, 2);
  for (auto& topic : plan.topics)
    for (auto& card : topic.cards) card = test::text_card(card.index, 40);
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open());
  // Cut off after the directory: every card record is gone.
  const uint32_t blocks_end = run.doc().directory->blocks_end;
  ASSERT_GE(blocks_end, 256u);  // still long enough to open
  ASSERT_EQ(truncate(run.temp.file("DOC.HTX").c_str(), off_t(blocks_end)), 0);
  ASSERT_TRUE(run.open());
  for (const CardRef ref : {CardRef{1, 0}, CardRef{2, 1}, CardRef{3, 0}}) {
    run.ctx->current_file_name = "C:\\SOMETHING\\ELSE.TXT";  // the buffer is shared
    run.ctx->last_error = 0;
    EXPECT_EQ(locate_card(*run.ctx, ref.topic, ref.card), 0u);
    EXPECT_EQ(run.ctx->last_error, 5);
    EXPECT_EQ(run.ctx->current_file_name, run.dos_path("DOC.HTX")) << ref.topic;
  }
}

TEST(ReadErrors, AVolumeCutShortIsTheFileNamed) {
  test::DocumentRun run;
  ASSERT_TRUE(run.build(test::second_card_in_a_volume())) << run.error;
  // The record's first bytes are there, the rest of it is not.
  ASSERT_EQ(truncate(run.temp.file("DOC.001").c_str(), 5), 0);
  ASSERT_TRUE(run.open());
  for (int attempt = 0; attempt < 2; ++attempt) {
    run.ctx->current_file_name.clear();
    run.ctx->last_error = 0;
    EXPECT_EQ(locate_card(*run.ctx, 1, 1), 0u);
    EXPECT_EQ(run.ctx->last_error, 5);
    EXPECT_EQ(run.ctx->current_file_name, run.dos_path("DOC.001"));
  }
}

}  // namespace
}  // namespace htx
