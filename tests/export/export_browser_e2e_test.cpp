// The exported site in a real browser: headless Chromium, with no network
// and a time limit, loads the pages from the file system. The text of a
// card page's DOM is the reader's screen of that card row by row, a door
// link's href loads the card it leads to, and a screenshot shows the
// author's colours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "support/export_site.h"
#include "support/png_reading.h"

namespace htx::test {
namespace {

// Yellow on blue for the text, white on red for door links, as the author
// chose them for colour screens.
const char* const kColouredSource = R"(document PAINT
title "Painted"
flags b=8
colour 16 0x07 0x17 0x1E
colour 32 0x70 0x70 0x4F
start 1 0
title-bar
topic 1
card 0
  title "Colours"
  line "The author's own colours, and {door 1 1|a door to the next card}."
  line "Box drawing: \xC9\xCD\xBB \xB1\xB2\xDB"
card 1
  title "Next"
  line "The card behind the door."
  line "{door 1 0|Back}"
)";

std::string chromium() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (access(path, X_OK) == 0) return path;
  return "";
}

class Browser : public ::testing::Test {
 protected:
  void SetUp() override {
    binary = chromium();
    ASSERT_FALSE(binary.empty()) << "Chromium is missing: scripts/deps.sh installs it";
    document = build_source_document(dir, kColouredSource);
    ASSERT_FALSE(document.empty());
    const CommandRun run = run_htxexport({document, dir.file("site")});
    ASSERT_EQ(run.status, 0) << run.err;
  }

  // Chromium as root needs --no-sandbox; no proxy and every host name
  // unresolvable keep it off the network.
  CommandRun browse(const std::vector<std::string>& what, const std::string& page, const std::string& query = "") {
    std::vector<std::string> args = {"--headless", "--no-sandbox", "--disable-gpu", "--no-proxy-server",
                                     "--host-resolver-rules=MAP * ~NOTFOUND", "--no-first-run",
                                     "--user-data-dir=" + dir.file("profile")};
    args.insert(args.end(), what.begin(), what.end());
    args.push_back("file://" + dir.file("site/" + page) + query);
    return run_command(binary, args, 60);
  }

  std::string dom(const std::string& page, const std::string& query = "") {
    const CommandRun run = browse({"--dump-dom"}, page, query);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  TempDir dir;
  std::string binary, document;
};

TEST_F(Browser, LoadsTheIndexWithEveryCard) {
  const std::string index = dom("index.html");
  EXPECT_NE(index.find("<h1>Painted</h1>"), std::string::npos) << index;
  EXPECT_NE(index.find("href=\"topic-1/card-1.html\""), std::string::npos);
  EXPECT_NE(index.find("href=\"topic-1/card-2.html\""), std::string::npos);
}

TEST_F(Browser, CardPageTextIsTheReadersScreenAndItsDoorLinkLoadsTheNextCard) {
  const std::string first = dom("topic-1/card-1.html");
  expect_page_shows_the_readers_screen(first, reader_screen(document, "1-1"), "1-1 in the browser");
  // The door link, followed by loading its href the same way.
  const std::vector<std::string> hrefs =
      attribute_values(element(first, "<pre class=\"screen card\"", "</pre>"), "href");
  ASSERT_EQ(hrefs.size(), 1u);
  EXPECT_EQ(hrefs[0], "topic-1/card-2.html");
  const std::string second = dom(hrefs[0]);
  expect_page_shows_the_readers_screen(second, reader_screen(document, "1-2"), "1-2 in the browser");
  EXPECT_NE(second.find("<h1>Next"), std::string::npos);
}

TEST_F(Browser, SearchPageFindsAWordFromTheFileSystem) {
  const std::string found = dom("search.html", "?q=doo");
  // The word's card, linked at the line where it stands.
  EXPECT_NE(found.find("<h2>door (2 cards)</h2>"), std::string::npos) << found;
  EXPECT_NE(found.find("<a href=\"topic-1/card-1.html#line-0\">Colours (1-1)</a>"), std::string::npos) << found;
  const std::string none = dom("search.html", "?q=zebra");
  EXPECT_NE(none.find("No word begins with"), std::string::npos) << none;
}

std::map<uint32_t, int> colour_counts(const std::string& path) {
  std::map<uint32_t, int> counts;
  int width = 0, height = 0;
  const std::vector<uint8_t> rgb = read_png_rgb(path, width, height);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) ++counts[uint32_t(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2])];
  return counts;
}

TEST_F(Browser, ScreenshotShowsTheAuthorsColours) {
  const std::string shot = dir.file("shot.png");
  const CommandRun run = browse({"--screenshot=" + shot, "--window-size=1000,800", "--hide-scrollbars"},
                                "topic-1/card-1.html");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::map<uint32_t, int> counts = colour_counts(shot);
  ASSERT_FALSE(counts.empty()) << "no screenshot";
  auto count = [&](uint32_t rgb) { return counts.count(rgb) ? counts.at(rgb) : 0; };
  // The card window's blue, the door link's red, and yellow and white
  // letters on them.
  EXPECT_GT(count(0x0000AA), 100000) << "blue of the text";
  EXPECT_GT(count(0xAA0000), 1000) << "red of the door link";
  EXPECT_GT(count(0xFFFF55), 200) << "yellow letters";
  EXPECT_GT(count(0xFFFFFF), 100) << "white letters of the link";
}

}  // namespace
}  // namespace htx::test
