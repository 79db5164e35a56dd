// Keyword search as a user meets it in the real reader: the Read menu's
// search dialog, the word list following the keyword, the jump to a hit with
// its line hilited, the next and previous hit, the card list, and search
// without an index file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "reader/search/index_writer.h"
#include "support/dumped_screen.h"
#include "support/run_reader.h"
#include "support/temp_dir.h"
#include "tools/builder/document_writer.h"
#include "tools/builder/source_parser.h"

namespace htx::test {
namespace {

// "Marked text", the hilite of a hit, in the colour palette.
constexpr const char* kMarked = "5F";

const char* const kFindSource = R"(document FIND
word-index
title-line "; the cards a word can be listed by"
title-line "1-1 The first card"
title-line "1-2 The second card"
topic 1
card 0
  line "An apple a day."
  line "{door 1 1|Banana} bread and cherry."
card 1
  line "Line zero."
  line "Another apple here."
  line "And apple again, apple."
  line "Eggs, figs, grapes, honey, ice."
)";

struct Screen : DumpedScreen {
  using DumpedScreen::DumpedScreen;
  // Columns `from` to `from + n - 1` of a text row (the dump is UTF-8: one
  // column can be several bytes).
  std::string cols(int row, int from, int n) const {
    const std::string& t = text[size_t(row)];
    std::string out;
    int col = 0;
    for (size_t i = 0; i < t.size();) {
      size_t len = 1;
      const unsigned char c = static_cast<unsigned char>(t[i]);
      if (c >= 0xF0) len = 4;
      else if (c >= 0xE0) len = 3;
      else if (c >= 0xC0) len = 2;
      if (col >= from && col < from + n) out += t.substr(i, len);
      i += len;
      ++col;
    }
    return out;
  }
  bool row_marked(int row) const {
    for (int col = 0; col < 80; ++col)
      if (attr(row, col) != kMarked) return false;
    return true;
  }
  // The list row of the search dialog that stands out from the others.
  std::string highlighted_list_word() const {
    for (int row = 7; row <= 16; ++row)
      if (attr(row, 16) != attr(row == 7 ? 8 : 7, 16)) return cols(row, 16, 40);
    return "";
  }
};

struct Built {
  TempDir dir;
  std::string error;
  bool ok = false;

  explicit Built(std::string_view source, bool with_index = true) {
    build::DocumentPlan plan;
    build::BuiltDocument built;
    ok = build::parse_document_source(source, dir.path(), plan, error);
    if (ok && !with_index) plan.word_index.reset();
    ok = ok && build::build_document(plan, built, error) &&
         build::write_document_files(plan, built, dir.path(), dir.path(), error);
  }
};

Screen read(const Built& doc, const std::string& script, std::vector<std::string> options = {}) {
  options.push_back("FIND.HTX");
  const ReaderRun run = run_reader(options, script, doc.dir.path());
  EXPECT_FALSE(run.dump.empty()) << run.output;
  return Screen(run.dump);
}

// The Read menu's first item, then a keyword.
std::string search_for(const std::string& keyword) { return "Esc \"rs\" \"" + keyword + "\""; }

TEST(SearchDialog, PickingAWordLandsOnItsFirstHitHilited) {
  Built doc(kFindSource);
  ASSERT_TRUE(doc.ok) << doc.error;
  const Screen s = read(doc, search_for("apple") + " Enter");
  EXPECT_EQ(s.text[0].substr(0, 15), "An apple a day.");
  EXPECT_TRUE(s.row_marked(0));
  EXPECT_FALSE(s.row_marked(1));
  EXPECT_NE(s.facts.find("beeps 0"), std::string::npos) << s.facts;
}

TEST(SearchDialog, NextHitGoesOnInTheCardAndToTheNextCard) {
  Built doc(kFindSource);
  ASSERT_TRUE(doc.ok) << doc.error;
  // The second hit is on another card, the third on the line below it.
  const Screen other = read(doc, search_for("apple") + " Enter \"+\"");
  EXPECT_EQ(other.text[0].substr(0, 10), "Line zero.");
  EXPECT_TRUE(other.row_marked(1));
  const Screen same = read(doc, search_for("apple") + " Enter \"+\" \"+\"");
  EXPECT_TRUE(same.row_marked(2));
  EXPECT_FALSE(same.row_marked(1));
  // Two hits on line 2 are two steps; then none is left (the beep).
  const Screen end = read(doc, search_for("apple") + " Enter \"+\" \"+\" \"+\" \"+\"");
  EXPECT_TRUE(end.row_marked(2));
  EXPECT_NE(end.facts.find("beeps 1"), std::string::npos) << end.facts;
  // And back: minus returns to the first card's line.
  const Screen back = read(doc, search_for("apple") + " Enter \"+\" \"-\"");
  EXPECT_EQ(back.text[0].substr(0, 15), "An apple a day.");
  EXPECT_TRUE(back.row_marked(0));
}

TEST(SearchDialog, SpaceClearsTheHilite) {
  Built doc(kFindSource);
  ASSERT_TRUE(doc.ok) << doc.error;
  const Screen s = read(doc, search_for("apple") + " Enter Space");
  EXPECT_FALSE(s.row_marked(0));
  EXPECT_EQ(s.attr(0, 0), s.attr(2, 0));  // normal text again
}

TEST(SearchDialog, WordListFollowsTheKeyword) {
  Built doc(kFindSource);
  ASSERT_TRUE(doc.ok) << doc.error;
  const struct {
    const char* name;
    std::string script;
    std::string highlighted;
  } cases[] = {
      {"FirstWordOfTheLettersGroup", search_for("b"), "banana"},
      {"LongerKeywordMovesOn", search_for("br"), "bread"},
      {"NoWordStartsSoTheNearestBefore", search_for("ao"), "another"},
      {"DigitWithoutNumberWordsIsIgnored", search_for("7b"), "banana"},
      {"BackspaceAndRetype", search_for("bx") + " Backspace \"r\"", "bread"},
      {"DownInTheListMovesTheHighlight", "Esc \"rs\" Tab Down Down", "an "},
      {"ClickOnTheKeywordFieldTakesTypingAgain", search_for("b") + " Tab click:30,5 \"r\"", "bread"},
  };
  for (const auto& c : cases) {
    const Screen s = read(doc, c.script);
    EXPECT_EQ(s.highlighted_list_word().substr(0, c.highlighted.size()), c.highlighted) << c.name;
  }
}

TEST(SearchDialog, DownOnTheLastRowScrollsTheList) {
  Built doc(kFindSource);
  ASSERT_TRUE(doc.ok) << doc.error;
  std::string script = "Esc \"rs\" Tab";
  for (int i = 0; i < 10; ++i) script += " Down";
  const Screen s = read(doc, script);
  // Ten moves down from the first row: the list moved up by one word.
  EXPECT_EQ(s.cols(7, 16, 5), "again");
  EXPECT_EQ(s.highlighted_list_word().substr(0, 4), "eggs");
  // The keyword field shows the highlighted word.
  EXPECT_EQ(s.cols(5, 26, 5), "eggs ");
}

TEST(SearchDialog, CardListNamesTheTitledCardsWithTheirHits) {
  Built doc(kFindSource);
  ASSERT_TRUE(doc.ok) << doc.error;
  const Screen s = read(doc, search_for("apple") + " F2");
  std::string all;
  for (const std::string& row : s.text) all += row + "\n";
  EXPECT_NE(all.find("\"apple\""), std::string::npos) << all;
  EXPECT_NE(all.find("The first card"), std::string::npos) << all;
  EXPECT_NE(all.find("The second card"), std::string::npos) << all;
  // Choosing the second card goes to its first hit.
  const Screen chosen = read(doc, search_for("apple") + " F2 Down Enter");
  EXPECT_EQ(chosen.text[0].substr(0, 10), "Line zero.");
  EXPECT_TRUE(chosen.row_marked(1));
}

TEST(SearchWithoutIndexFile, IsBuiltInMemoryOrRefusedWhenOnlyFilesCount) {
  Built doc(kFindSource, false);
  ASSERT_TRUE(doc.ok) << doc.error;
  const Screen s = read(doc, search_for("apple") + " Enter \"+\"");
  EXPECT_TRUE(s.row_marked(1));
  EXPECT_EQ(s.text[0].substr(0, 10), "Line zero.");
  const Screen refused = read(doc, "Esc \"rs\"", {"--word-index", "file"});
  std::string all;
  for (const std::string& row : refused.text) all += row + "\n";
  // The Search items stand unavailable: "s" chooses nothing.
  EXPECT_EQ(all.find("Keyword"), std::string::npos) << all;
}

TEST(SearchWithDamagedIndex, HitOnACardTheDocumentLacksLeavesTheReaderWhereItWas) {
  Built doc(kFindSource, false);
  ASSERT_TRUE(doc.ok) << doc.error;
  std::string error;
  const auto image = write_word_index({{"ghost", {{99, 7, 3}}}, {"apple", {{1, 0, 0}}}}, {}, error);
  ASSERT_TRUE(image) << error;
  std::ofstream(doc.dir.path() + "/FIND.IDX", std::ios::binary)
      .write(reinterpret_cast<const char*>(image->data()), std::streamsize(image->size()));
  const Screen s = read(doc, search_for("ghost") + " Enter");
  EXPECT_EQ(s.text[0].substr(0, 15), "An apple a day.");
  EXPECT_FALSE(s.row_marked(0));
  // The index still serves the next search.
  const Screen next = read(doc, search_for("ghost") + " Enter " + search_for("apple") + " Enter");
  EXPECT_TRUE(next.row_marked(0));
}

TEST(SearchWithoutIndexFile, DocumentWithoutAnyWordHasNothingToSearch) {
  Built doc("document FIND\ntopic 1\ncard 0\n  line \"-- ... --\"\n", false);
  ASSERT_TRUE(doc.ok) << doc.error;
  const Screen s = read(doc, "Esc \"rs\"");
  std::string all;
  for (const std::string& row : s.text) all += row + "\n";
  EXPECT_NE(all.find("No index file was provided"), std::string::npos) << all;
}

TEST(SampleTourSearch, FindsTheFruitCardThroughItsOwnIndex) {
  const std::string samples = std::string(HTX_BINARY_DIR) + "/samples";
  const ReaderRun run = run_reader({"TOUR.HTX"}, search_for("fruit") + " Enter", samples);
  const Screen s(run.dump);
  ASSERT_EQ(s.text.size(), 25u) << run.output;
  // The fruit card, its line 1 (window row 2, under the title bar and the
  // frame) hilited inside the frame.
  EXPECT_NE(s.text[3].find("A fruit, as good as any other."), std::string::npos) << run.dump;
  EXPECT_EQ(s.attr(3, 5), kMarked);
  EXPECT_NE(s.attr(2, 5), kMarked);
}

}  // namespace
}  // namespace htx::test
