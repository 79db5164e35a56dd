// Finding action lists: the block directory chooses the block, a block is
// read and decoded once (plain, chained XOR or a codec stream, in the main
// file or a volume) and kept with its age; damaged blocks find nothing and
// never read past their end.
#include <gtest/gtest.h>

#include "engine/actions/action_blocks.h"
#include "engine/actions/interpreter.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "support/document_fixture.h"

namespace htx::test {
namespace {

// Three blocks; each list jumps to a card that names it.
const char* kBlocks =
    "volumes 2\n"
    "topic 1\ncard 0\n  line \"x\"\ntopic 2\ncard 0\n  line \"y\"\n"
    "action-block %s\n  list 1 1\n    JUMP 1 11\n  list 1 2\n    JUMP 1 12\n"
    "action-block compressed\n  list 1 5\n    JUMP 1 15\n"
    "action-block xor volume=1\n  list 2 1\n    JUMP 2 21\n  list 2 9\n    JUMP 2 29\n";

struct OpenBlocks {
  DocumentRun run;
  bool ok = false;
  explicit OpenBlocks(const std::string& first_storage = "plain") {
    char source[1024];
    std::snprintf(source, sizeof source, kBlocks, first_storage.c_str());
    ok = run.build_source(source) && run.open();
    EXPECT_TRUE(ok) << run.error;
  }
  // Runs the list with `key`; the card it jumps to, -1 when none was found.
  int jump_of(CardRef key) {
    ActionList list;
    if (!find_action_list(*run.ctx, key, list)) return -1;
    CardRef target;
    return run_found_list(*run.ctx, list, target) == kRunJump ? target.card : 0;
  }
  std::vector<int> ages() {
    std::vector<int> out;
    for (size_t i = 0; i < run.doc().action_blocks.size(); ++i) out.push_back(run.doc().action_blocks[i].age);
    return out;
  }
};

TEST(ActionBlocks, EveryEncodingAndVolumeFindsItsLists) {
  for (const char* storage : {"plain", "xor", "compressed"}) {
    SCOPED_TRACE(storage);
    OpenBlocks doc(storage);
    ASSERT_TRUE(doc.ok);
    EXPECT_EQ(doc.jump_of({1, 1}), 11);
    EXPECT_EQ(doc.jump_of({1, 2}), 12);
    EXPECT_EQ(doc.jump_of({1, 5}), 15);
    EXPECT_EQ(doc.jump_of({2, 1}), 21);
    EXPECT_EQ(doc.jump_of({2, 9}), 29);
    // Keys the blocks do not hold, below, between and past them.
    EXPECT_EQ(doc.jump_of({1, 0}), -1);
    EXPECT_EQ(doc.jump_of({1, 3}), -1);
    EXPECT_EQ(doc.jump_of({2, 5}), -1);
    EXPECT_EQ(doc.jump_of({3, 0}), -1);
    EXPECT_EQ(doc.run.ctx->last_error, 0);
  }
}

TEST(ActionBlocks, AgesSayHowRecentlyEachBlockWasUsed) {
  OpenBlocks doc;
  ASSERT_TRUE(doc.ok);
  EXPECT_EQ(doc.ages(), (std::vector<int>{0, 0, 0}));
  doc.jump_of({1, 1});
  doc.jump_of({1, 5});
  // A new load ages no other block: both are the most recent.
  EXPECT_EQ(doc.ages(), (std::vector<int>{1, 1, 0}));
  doc.jump_of({1, 2});  // the first block again: nothing older than it
  EXPECT_EQ(doc.ages(), (std::vector<int>{1, 1, 0}));
  doc.jump_of({2, 1});
  EXPECT_EQ(doc.ages(), (std::vector<int>{1, 1, 1}));
  // Reuse of a block whose age is 1 changes nothing; ages grow only when
  // an older block is used again.
  doc.run.doc().action_blocks[1].age = 3;
  doc.jump_of({1, 5});
  EXPECT_EQ(doc.ages(), (std::vector<int>{2, 1, 2}));
}

// Damage inside a decoded block, as the block's bytes show it.
TEST(ActionBlocks, DamagedBlocksFindNothingOrStop) {
  const struct {
    const char* name;
    std::vector<uint8_t> block;
    bool found;
    size_t list_length;
  } cases[] = {
      {"Whole", {3, 0, 1, 1, 0, 10, 1, 36, 0, 3}, true, 10},
      // A list whose length runs past the block ends with the block.
      {"LengthPastTheBlock", {3, 0, 1, 1, 0x7F, 0xFF, 1, 36, 0, 3}, true, 10},
      // A list before it with a length that would never move on.
      {"ZeroLengthBefore", {3, 0, 1, 0, 0, 0, 1, 3, 0, 1, 1, 0, 7, 1}, false, 0},
      {"WrongMarker", {4, 0, 1, 1, 0, 7, 1}, false, 0},
      {"ShorterThanAHeader", {3, 0, 1, 1, 0}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenBlocks doc;
    ASSERT_TRUE(doc.ok);
    ActionBlockEntry& entry = doc.run.doc().action_blocks[0];
    entry.buffer.reset(new uint8_t[kActionBlockBytes]());
    std::copy(c.block.begin(), c.block.end(), entry.buffer.get());
    entry.decoded_size = uint16_t(c.block.size());
    entry.age = 1;
    ActionList list;
    EXPECT_EQ(find_action_list(*doc.run.ctx, {1, 1}, list), c.found);
    if (c.found) {
      EXPECT_EQ(list.bytes.size(), c.list_length);
      EXPECT_EQ(list.bytes.data() + list.bytes.size(), entry.buffer.get() + c.block.size());
    }
  }
}

TEST(ActionBlocks, UnreadableBlocksFindNothing) {
  const struct {
    const char* name;
    std::vector<uint8_t> stored;
  } cases[] = {
      {"EmptyBlock", {}},
      {"BrokenCodecStream", {16, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenBlocks doc;
    ASSERT_TRUE(doc.ok);
    uint8_t dest[64];
    EXPECT_LT(decode_action_block(*doc.run.ctx, c.stored, dest), 0);
  }
  // A block stored longer than the file holds: the read fails with code 5.
  OpenBlocks doc;
  ASSERT_TRUE(doc.ok);
  doc.run.doc().action_blocks[0].stored_size = 12000;
  EXPECT_EQ(doc.jump_of({1, 1}), -1);
  EXPECT_EQ(doc.run.ctx->last_error, 5);
}

TEST(ActionBlocks, ChainedXorRunsFromTheEncodingByte) {
  OpenBlocks doc;
  ASSERT_TRUE(doc.ok);
  // Data 3 0 1 stored after encoding byte 1: each byte XORed with the
  // stored byte before it.
  const std::vector<uint8_t> stored = {1, 1 ^ 3, (1 ^ 3) ^ 0, ((1 ^ 3) ^ 0) ^ 1};
  uint8_t dest[8] = {};
  ASSERT_EQ(decode_action_block(*doc.run.ctx, stored, dest), 3);
  EXPECT_EQ(std::vector<uint8_t>(dest, dest + 3), (std::vector<uint8_t>{3, 0, 1}));
}

}  // namespace
}  // namespace htx::test
