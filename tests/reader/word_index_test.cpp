// The word index as search reads it: indexes written from small word tables
// (plain and compressed), the walks, lookups and hits the dialog makes, and
// damaged indexes that must give a message or nothing, never a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/document/document_errors.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "reader/search/card_titles.h"
#include "reader/search/index_writer.h"
#include "reader/search/search_session.h"
#include "reader/search/word_index.h"

namespace htx {
namespace {

struct IndexRun {
  pc::Machine machine;
  dos::Dos dos{dos::DriveMap{}, "/"};
  Context ctx{machine, dos};
  std::vector<uint8_t> bytes;
  WordIndex index;

  IndexRun() { ctx.buffers.allocate(); }

  bool open(const std::vector<uint8_t>& image) {
    bytes = image;
    IndexReader read = [this](uint32_t offset, uint8_t* dest, uint32_t count) {
      if (offset > bytes.size() || count > bytes.size() - offset) return false;
      std::copy_n(bytes.begin() + offset, count, dest);
      return true;
    };
    return read_index_header(ctx, index, read, uint32_t(bytes.size()));
  }
  bool open(std::vector<IndexedWord> words, IndexLayout layout = {}) {
    std::string error;
    auto image = write_word_index(std::move(words), layout, error);
    EXPECT_TRUE(image) << error;
    return image && open(*image);
  }

  std::vector<std::string> forward() {
    std::vector<std::string> seen;
    for (auto w = first_word_from(ctx, index, 0); w; w = next_word(ctx, index, *w)) seen.push_back(w->word);
    return seen;
  }
};

IndexedWord word(std::string text, int hits = 1, int topic = 1) {
  IndexedWord w{std::move(text), {}};
  for (int i = 0; i < hits; ++i) w.hits.push_back({topic, 0, i});
  return w;
}

// n words "<prefix>NNNNNN", 14 stored bytes each: 585 fill a word block.
std::vector<IndexedWord> numbered(const std::string& prefix, int n) {
  std::vector<IndexedWord> out;
  char buf[16];
  for (int i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%06d", i);
    out.push_back(word(prefix + buf));
  }
  return out;
}

TEST(WordIndex, GroupZeroAloneOpensWithItsWords) {
  IndexRun run;
  ASSERT_TRUE(run.open({word("7up"), word("42")}));
  const auto first = first_listed_word(run.ctx, run.index);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->word, "42");
  EXPECT_EQ(first->group, 0);
  EXPECT_EQ(run.forward(), (std::vector<std::string>{"42", "7up"}));
}

TEST(WordIndex, ListStartsInTheLetterGroupsBeforeGroupZero) {
  IndexRun run;
  ASSERT_TRUE(run.open({word("42"), word("zebra"), word("apple")}));
  EXPECT_EQ(first_listed_word(run.ctx, run.index)->word, "apple");
}

TEST(WordIndex, WalksForwardAndBackAcrossBlocksAndGroups) {
  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    IndexRun run;
    std::vector<IndexedWord> words = numbered("ca", 700);
    for (auto& w : numbered("d", 30)) words.push_back(w);
    words.push_back(word("\x84t"));  // code page 437 letter: group 27
    ASSERT_TRUE(run.open(words, {"", compressed}));
    EXPECT_GT(run.index.groups[3].blocks.size(), 1u);
    const std::vector<std::string> seen = run.forward();
    ASSERT_EQ(seen.size(), 731u);
    EXPECT_EQ(seen.back(), "\x84t");
    std::vector<std::string> back;
    auto w = first_word_from(run.ctx, run.index, 27);
    for (; w; w = previous_word(run.ctx, run.index, *w)) back.push_back(w->word);
    EXPECT_EQ(std::vector<std::string>(back.rbegin(), back.rend()), seen);
  }
}

TEST(WordIndex, TwoLetterPrefixFindsTheFirstWordOfItsBlock) {
  IndexRun run;
  std::vector<IndexedWord> words = numbered("ba", 585);  // exactly one block
  for (auto& w : numbered("bb", 100)) words.push_back(w);
  ASSERT_TRUE(run.open(words));
  ASSERT_EQ(run.index.groups[2].blocks.size(), 2u);
  const auto found = find_word(run.ctx, run.index, "bb");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->word, "bb000000");
  EXPECT_EQ(found->block, 1);
  EXPECT_EQ(found->position, 0);
}

TEST(WordIndex, PrefixesFindTheirWordOrTheNearestBefore) {
  IndexRun run;
  std::vector<IndexedWord> words = numbered("ca", 700);
  words.push_back(word("cat"));
  words.push_back(word("cow"));
  ASSERT_TRUE(run.open(words));
  const struct {
    const char* prefix;
    const char* found;  // "" for none
  } cases[] = {
      {"ca000650", "ca000650"},  // in the second block
      {"cat", "cat"},
      {"co", "cow"},
      {"cb", "cat"},  // no word starts so: the one before
      {"ca", "ca000000"},
      {"c0", ""},     // before every word of the group
      {"da", ""},     // a group without words
  };
  for (const auto& c : cases) {
    const auto found = find_word(run.ctx, run.index, c.prefix);
    EXPECT_EQ(found ? found->word : std::string(), c.found) << c.prefix;
  }
}

TEST(WordIndex, HitPastTheFirstBlockIsReadFromTheSecond) {
  IndexRun run;
  ASSERT_TRUE(run.open({word("many", 1601, 9), word("other", 2, 3)}));
  const auto many = first_listed_word(run.ctx, run.index);
  ASSERT_TRUE(many);
  EXPECT_EQ(many->hits, 1601);
  EXPECT_EQ(run.index.hit_blocks.size(), 2u);
  const auto last = read_hit(run.ctx, run.index, many->first_hit + 1600);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->topic, 9);
  EXPECT_EQ(last->line, 1600);
  const auto other = read_hit(run.ctx, run.index, 1602);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->topic, 3);
  EXPECT_EQ(other->line, 1);
  EXPECT_FALSE(read_hit(run.ctx, run.index, 1603));
}

TEST(WordIndex, DamagedIndexesGiveTheirMessageOrNothing) {
  IndexRun good;
  ASSERT_TRUE(good.open({word("apple", 3), word("berry", 2)}));
  const std::vector<uint8_t> image = good.bytes;
  const size_t header = size_t(image[5] << 8 | image[6]);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int16_t error;  // 0: opens
  };
  std::vector<Case> cases;
  auto with = [&](const char* name, auto change, int16_t error) {
    std::vector<uint8_t> b = image;
    change(b);
    cases.push_back({name, b, error});
  };
  with("NotAnIndex", [](auto& b) { b[2] = 0; }, kErrBadOrMissingFile);
  with("TooShort", [](auto& b) { b.resize(10); }, kErrBadOrMissingFile);
  with("HeaderLongerThanTheFile", [](auto& b) { b[5] = 0xFF; }, kErrCorrupted);
  with("MoreGroupsThanTheHeaderHolds", [](auto& b) { b[20] = 28; }, kErrCorrupted);
  with("GroupNumberPast27", [](auto& b) { b[21] = 40; }, kErrCorrupted);
  with("CutAfterTheHeader", [&](auto& b) { b.resize(header); }, 0);
  for (const Case& c : cases) {
    IndexRun run;
    EXPECT_EQ(run.open(c.bytes), c.error == 0) << c.name;
    if (c.error) {
      EXPECT_EQ(run.ctx.last_error, c.error) << c.name;
      continue;
    }
    // The header reads; the blocks it names are not there.
    EXPECT_FALSE(first_listed_word(run.ctx, run.index)) << c.name;
    EXPECT_FALSE(read_hit(run.ctx, run.index, 0)) << c.name;
  }
}

TEST(WordIndex, WordsOutOfOrderStillEndEveryLookup) {
  IndexRun run;
  ASSERT_TRUE(run.open({word("apple"), word("apricot"), word("avocado")}));
  // Swap the stored order of the first two words of the block.
  std::vector<uint8_t>& b = run.bytes;
  const size_t base = size_t(b[14] << 16 | b[15] << 8 | b[16]) + 1;
  const std::string first(b.begin() + long(base) + 1, b.begin() + long(base) + 6);
  ASSERT_EQ(first, "apple");
  std::copy_n("zzzzz", 5, b.begin() + long(base) + 1);
  ASSERT_TRUE(run.open(std::vector<uint8_t>(b)));
  for (const char* prefix : {"a", "ap", "apr", "zz", "b"}) find_word(run.ctx, run.index, prefix);
  EXPECT_EQ(run.forward().size(), 3u);
}

TEST(CardTitles, CommentsCardZeroAndLinesWithoutTitlesAreLeftOut) {
  const std::string text =
      "; a comment\r\n/ another\n\rstill a comment\n12-3 The twelfth topic\r\n5-0 Card zero\n"
      "7-1\nbad Title\n9999-256 Last card\n1-1 No line feed at the end";
  const std::vector<CardTitle> titles = parse_card_titles(text);
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[0].topic, 12);
  EXPECT_EQ(titles[0].card, 2);
  EXPECT_EQ(titles[0].title, "The twelfth topic");
  EXPECT_EQ(titles[1].card, 255);
  EXPECT_EQ(titles[2].title, "No line feed at the end");
}

TEST(CardsWithHits, HitsOnOneCardCountTogetherAndUntitledCardsAreLeftOut) {
  SearchSession session;
  IndexRun run;
  IndexedWord w{"tea", {{1, 0, 2}, {1, 0, 5}, {2, 0, 1}, {1, 0, 9}, {3, 1, 0}}};
  ASSERT_TRUE(run.open({w}));
  session.index = std::move(run.index);
  session.open = true;
  session.titles = {{1, 0, "First"}, {3, 1, "Third"}};
  session.titles_loaded = true;
  choose_word(session, *first_listed_word(run.ctx, session.index));
  const std::vector<CardWithHits> cards = cards_with_hits(run.ctx, session);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].title, "First");
  // The hit on the untitled card between does not end the first card's run.
  EXPECT_EQ(cards[0].hits, 3);
  EXPECT_EQ(cards[1].title, "Third");
  EXPECT_EQ(cards[1].first_hit, 4u);
}

TEST(SearchHits, ThreeHitsThenNone) {
  SearchSession session;
  IndexRun run;
  ASSERT_TRUE(run.open({word("tea", 3)}));
  session.index = std::move(run.index);
  session.open = true;
  EXPECT_FALSE(next_hit(run.ctx, session));  // no word chosen yet
  choose_word(session, *first_listed_word(run.ctx, session.index));
  EXPECT_EQ(next_hit(run.ctx, session)->line, 1);
  EXPECT_EQ(next_hit(run.ctx, session)->line, 2);
  EXPECT_FALSE(next_hit(run.ctx, session));
  EXPECT_EQ(previous_hit(run.ctx, session)->line, 1);
  EXPECT_EQ(previous_hit(run.ctx, session)->line, 0);
  EXPECT_FALSE(previous_hit(run.ctx, session));
}

}  // namespace
}  // namespace htx
