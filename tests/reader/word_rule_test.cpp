// The words of a small document and their places, counted by hand: the
// index built in memory from its cards, and the .IDX file the builder writes
// for it, must both list exactly these words with exactly these hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "reader/search/search_session.h"
#include "support/temp_dir.h"
#include "tools/builder/document_writer.h"
#include "tools/builder/source_parser.h"

namespace htx {
namespace {

const char* const kSource = R"(document WORDS
topic 1
card 0
  title "Titles are not indexed"
  line "Red fox, red {door 1 1|Hen}."
  line "{hilite|Blue} 42 x9y {label|FOX}"
card 1
  line "caf\x82 {input 1 4}hen"
  line "Shown {code Z 1 0|hidden} gone"
topic 2
card 0
  line "RED"
)";

// word: topic, card, line of each hit, in order.
struct Expected {
  std::string word;
  std::vector<std::array<int, 3>> hits;
};

const std::vector<Expected> kByHand = {
    {"42", {{1, 0, 1}}},
    {"blue", {{1, 0, 1}}},
    {"caf\x82", {{1, 1, 0}}},
    {"fox", {{1, 0, 0}, {1, 0, 1}}},
    {"hen", {{1, 0, 0}, {1, 1, 0}}},
    {"red", {{1, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
    {"shown", {{1, 1, 1}}},
    {"x9y", {{1, 0, 1}}},
};

std::vector<Expected> indexed_words(bool with_index_file) {
  test::TempDir dir;
  build::DocumentPlan plan;
  build::BuiltDocument built;
  std::string error;
  EXPECT_TRUE(build::parse_document_source(kSource, dir.path(), plan, error)) << error;
  if (with_index_file) plan.word_index = build::WordIndexPlan{};
  EXPECT_TRUE(build::build_document(plan, built, error) &&
              build::write_document_files(plan, built, dir.path(), dir.path(), error))
      << error;

  pc::Machine machine;
  dos::Dos dos(dos::DriveMap{}, dir.path());
  Context ctx(machine, dos);
  ctx.buffers.allocate();
  EXPECT_TRUE(create_document_state(ctx, kReaderMode) && open_document(ctx, "WORDS.HTX"));
  EXPECT_TRUE(locate_card(ctx, 1, 0) && read_card_header(ctx));
  ctx.document->current_topic = 1;
  SearchSession session;
  session.mode = with_index_file ? WordIndexMode::kFile : WordIndexMode::kAuto;
  EXPECT_TRUE(open_search_index(ctx, session)) << ctx.last_error;
  EXPECT_EQ(session.image.empty(), with_index_file);

  std::vector<Expected> seen;
  for (auto w = first_word_from(ctx, session.index, 0); w; w = next_word(ctx, session.index, *w)) {
    Expected e{w->word, {}};
    for (uint32_t h = 0; h < w->hits; ++h) {
      const auto hit = read_hit(ctx, session.index, w->first_hit + h);
      if (hit) e.hits.push_back({hit->topic, hit->card, hit->line});
    }
    seen.push_back(e);
  }
  // The card shown before the index was built is still the current one.
  EXPECT_EQ(ctx.document->current_topic, 1);
  EXPECT_EQ(ctx.document->line_count, 2);
  close_document(ctx);
  destroy_document_state(ctx);
  return seen;
}

void expect_hand_count(const std::vector<Expected>& seen) {
  ASSERT_EQ(seen.size(), kByHand.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].word, kByHand[i].word);
    EXPECT_EQ(seen[i].hits, kByHand[i].hits) << kByHand[i].word;
  }
}

TEST(WordRule, IndexBuiltInMemoryHoldsTheWordsCountedByHand) { expect_hand_count(indexed_words(false)); }

TEST(WordRule, BuilderIndexFileHoldsTheSameWords) { expect_hand_count(indexed_words(true)); }

}  // namespace
}  // namespace htx
