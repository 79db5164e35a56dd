// htxexport as a user runs it: documents built by our builder (and the
// bundled tour) exported into a directory, each card page showing the text
// the reader shows for that card row by row, every link of every page
// leading to a page and an anchor that exist, the index listing every
// topic, damaged cards reported and skipped, and the plain-text form.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/document/card_loading.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "support/document_fixture.h"
#include "support/export_site.h"
#include "support/run_reader.h"

namespace htx::test {
namespace {

// Every kind of link, a label, fields, an action link, an entry event, text
// that HTML must escape, bars with a hot area, a card-title file, and a
// card that does not exist.
const char* const kLinksSource = R"(document LINKS
title "Links & <things>"
field-records 1 16
start 1 0
title-bar
command-bar
hot-area 24 0 5 4 2 0 0
title-line "1-2 The second card, by its title file"
topic 1
card 0
  title "First <card>"
  next 1 1
  more 2 0
  line "Door {door 1 1|next card}, {door 2 0 line 12|line twelve}, {door 2 0 label 2|label two}"
  line "Here {door line 3|line three}, {door label 1|label one}; {note 1 1|a note}; {action 1 50|an action}"
  line "Escapes: <b>bold</b> & \"quotes\" 'and' \xB0\xDB\x01"
  line "Field: {input 1 8} out {output 1 8}"
  line "{hilite|Hilited} and {label|a label}"
  label 1 3
card 1
  title "Second"
  prev 1 0
  origin 1 0
  line "Second card {door 9 0|nowhere} {graphic 1 0|back}"
card 2
  title "With an event"
  entry 1 50
  line "Entering runs a list."
topic 2
card 0
  scroll
  line "Line 0"
  line "Line 1"
  line "Line 2"
  line "Line 3"
  line "Line 4"
  line "Line 5"
  line "Line 6"
  line "Line 7"
  line "Line 8"
  line "Line 9"
  line "Line 10"
  line "Line 11"
  line "Line 12"
  line "Line 13"
  line "Line 14"
  line "Line 15"
  line "Line 16"
  line "Line 17"
  line "Line 18"
  line "Line 19"
  line "Line 20"
  line "Line 21"
  line "Line 22"
  line "Line 23"
  line "Line 24 {door 1 0|home}"
  label 2 20
topic 5
card 3
  line "A lone card"
action-block
  list 1 50
    JUMP 1 0
field-block
  field 1 type=1 max=8 offset=0
)";

struct Site {
  TempDir dir;
  std::string document;
  std::string out;
  CommandRun run;
};

std::unique_ptr<Site> export_source(const std::string& source, std::vector<std::string> extra = {}) {
  auto site = std::make_unique<Site>();
  site->document = build_source_document(site->dir, source);
  if (site->document.empty()) return site;
  site->out = site->dir.file("site");
  std::vector<std::string> args = {site->document, site->out};
  args.insert(args.end(), extra.begin(), extra.end());
  site->run = run_htxexport(args);
  return site;
}

std::set<std::string> card_pages(const std::string& out) {
  std::set<std::string> pages;
  for (const std::string& f : files_in(out))
    if (f.rfind("topic-", 0) == 0 && f.size() > 5 && f.substr(f.size() - 5) == ".html") pages.insert(f);
  return pages;
}

// Every href of every page leads to a file of the site and, when it names
// one, to an element with that id there. A page with a base (a card's, in
// its topic's folder) has its links read from the site's top, as a browser
// reads them: a bare "#line-3" there would lead to the top, not the page.
void expect_every_link_resolves(const std::string& out) {
  std::map<std::string, std::set<std::string>> ids;
  const std::set<std::string> files = files_in(out);
  for (const std::string& f : files)
    if (f.size() > 5 && f.substr(f.size() - 5) == ".html") {
      const auto values = attribute_values(read_text_file(out + "/" + f), "id");
      ids[f] = std::set<std::string>(values.begin(), values.end());
    }
  int links = 0;
  for (const auto& [page, unused] : ids) {
    std::string html = read_text_file(out + "/" + page);
    const std::string base = "<base href=\"../\">";
    const size_t base_at = html.find(base);
    const bool from_top = base_at != std::string::npos;
    if (from_top) html.erase(base_at, base.size());
    for (const char* attr : {"href", "src"}) {
      for (const std::string& href : attribute_values(html, attr)) {
        ++links;
        const size_t hash = href.find('#');
        const std::string file = hash == 0 && !from_top ? page : href.substr(0, hash);
        EXPECT_TRUE(files.count(file)) << page << " links to " << href;
        if (hash != std::string::npos && hash + 1 < href.size()) {
          EXPECT_TRUE(ids[file].count(href.substr(hash + 1))) << page << " links to " << href;
        }
        EXPECT_EQ(href.find("//"), std::string::npos) << page << " links outside the site: " << href;
      }
    }
  }
  EXPECT_GT(links, 0);
}

TEST(ExportSite, EveryCardPageShowsTheTextTheReaderShows) {
  auto site = export_source(kLinksSource);
  ASSERT_EQ(site->run.status, 0) << site->run.err;
  EXPECT_EQ(card_pages(site->out),
            (std::set<std::string>{"topic-1/card-1.html", "topic-1/card-2.html", "topic-1/card-3.html", "topic-2/card-1.html",
                                   "topic-5/card-4.html"}));
  for (const std::string card : {"1-1", "1-2", "2-1", "5-4"}) {
    const std::string html = read_text_file(site->out + "/" + card_page(card));
    expect_page_shows_the_readers_screen(html, reader_screen(site->document, card), card);
  }
}

TEST(ExportSite, PageOfALongCardEndsWithTheRowsTheReaderShowsAtItsEnd) {
  auto site = export_source(kLinksSource);
  ASSERT_EQ(site->run.status, 0) << site->run.err;
  const std::string html = read_text_file(site->out + "/topic-2/card-1.html");
  EXPECT_EQ(pre_rows(html, "<pre class=\"screen card\"").size(), 25u);
  expect_page_shows_the_readers_screen(html, reader_screen(site->document, "2-1", "End"), "2-1 at its end", -1);
  // The card with a More reference: its marker is the window's last row.
  const std::string first = read_text_file(site->out + "/topic-1/card-1.html");
  const std::vector<std::string> rows = pre_rows(first, "<pre class=\"screen card\"");
  EXPECT_EQ(rows.back().substr(rows.back().size() - 10), "≡More≡") << rows.back();
}

TEST(ExportSite, SampleTourPagesShowTheReadersScreens) {
  const std::string tour = std::string(HTX_BINARY_DIR) + "/samples/TOUR.HTX";
  TempDir dir;
  const CommandRun run = run_htxexport({tour, dir.file("site")});
  ASSERT_EQ(run.status, 0) << run.err;
  int compared = 0;
  for (const std::string& page : card_pages(dir.file("site"))) {
    const std::string html = read_text_file(dir.file("site/" + page));
    // A card with an entry event is what its event makes of it in the
    // reader; a picture card has no text rows.
    if (html.find("entering this card runs actions") != std::string::npos) continue;
    if (html.find("<pre class=\"screen card\"") == std::string::npos) continue;
    const std::string card = card_of_page(page);
    expect_page_shows_the_readers_screen(html, reader_screen(tour, card), card);
    ++compared;
  }
  EXPECT_GE(compared, 10);
  expect_every_link_resolves(dir.file("site"));
}

TEST(ExportSite, EveryLinkOfEveryPageResolves) {
  auto site = export_source(kLinksSource);
  ASSERT_EQ(site->run.status, 0) << site->run.err;
  expect_every_link_resolves(site->out);
}

TEST(ExportSite, LinksLeadWhereTheReaderGoes) {
  auto site = export_source(kLinksSource);
  ASSERT_EQ(site->run.status, 0) << site->run.err;
  const std::string first = read_text_file(site->out + "/topic-1/card-1.html");
  const std::vector<std::string> hrefs = attribute_values(first, "href");
  const std::set<std::string> have(hrefs.begin(), hrefs.end());
  for (const char* expected : {"topic-1/card-2.html", "topic-2/card-1.html#line-12", "topic-2/card-1.html#label-2",
                               "topic-1/card-1.html#line-3", "topic-1/card-1.html#label-1"})
    EXPECT_TRUE(have.count(expected)) << expected;
  // The label and the line are anchors of the page they lead to.
  const std::string target = read_text_file(site->out + "/topic-2/card-1.html");
  EXPECT_NE(target.find("<a id=\"line-20\"></a><a id=\"label-2\"></a>"), std::string::npos);
  // More, next and the bars' hot area (to 2-1) are links; previous and
  // origin where the card has them.
  EXPECT_NE(first.find("<a href=\"topic-2/card-1.html\">More</a>"), std::string::npos);
  EXPECT_NE(first.find("<a href=\"topic-1/card-2.html\">Next</a>"), std::string::npos);
  const std::string bars = element(first, "<pre class=\"screen bars below\"", "</pre>");
  EXPECT_NE(bars.find("<a href=\"topic-2/card-1.html\">"), std::string::npos) << bars;
  const std::string second = read_text_file(site->out + "/topic-1/card-2.html");
  EXPECT_NE(second.find("<a href=\"topic-1/card-1.html\">Previous</a>"), std::string::npos);
  EXPECT_NE(second.find("<a href=\"topic-1/card-1.html\">Origin</a>"), std::string::npos);
}

TEST(ExportSite, WhatOnlyARunningReaderDoesIsTextWithANote) {
  auto site = export_source(kLinksSource);
  ASSERT_EQ(site->run.status, 0) << site->run.err;
  const std::string first = read_text_file(site->out + "/topic-1/card-1.html");
  // The action link is no link, and says why.
  EXPECT_NE(first.find("<span class=\"action\" title=\"runs an action in the reader"), std::string::npos);
  EXPECT_NE(html_text(element(first, "<p class=\"note\"", "</p>")).find("runs an action in the reader"),
            std::string::npos);
  // A link to a card the document lacks leads nowhere.
  const std::string second = read_text_file(site->out + "/topic-1/card-2.html");
  EXPECT_NE(second.find("<span class=\"missing\""), std::string::npos);
  EXPECT_EQ(second.find("topic-9/card-1.html"), std::string::npos);
  const std::string event = read_text_file(site->out + "/topic-1/card-3.html");
  EXPECT_NE(event.find("entering this card runs actions"), std::string::npos);
}

TEST(ExportSite, DocumentTextIsEscapedAndCodePage437IsUnicode) {
  auto site = export_source(kLinksSource);
  ASSERT_EQ(site->run.status, 0) << site->run.err;
  const std::string first = read_text_file(site->out + "/topic-1/card-1.html");
  EXPECT_EQ(first.find("<b>"), std::string::npos);
  EXPECT_EQ(first.find("<card>"), std::string::npos);
  EXPECT_NE(first.find("&lt;b&gt;bold&lt;/b&gt; &amp; &quot;quotes&quot; &#39;and&#39; ░█☺"), std::string::npos);
  EXPECT_NE(first.find("<title>First &lt;card&gt; - Links &amp; &lt;things&gt;</title>"), std::string::npos);
}

TEST(ExportSite, IndexListsEveryTopicCardAndTitle) {
  auto site = export_source(kLinksSource);
  ASSERT_EQ(site->run.status, 0) << site->run.err;
  const std::string index = read_text_file(site->out + "/index.html");
  for (const char* topic : {"topic-1", "topic-2", "topic-5"})
    EXPECT_NE(index.find(std::string("id=\"") + topic + "\""), std::string::npos) << topic;
  const std::vector<std::string> hrefs = attribute_values(index, "href");
  for (const std::string& page : card_pages(site->out))
    EXPECT_NE(std::find(hrefs.begin(), hrefs.end(), page), hrefs.end()) << page;
  // The title file's titles, and the cards' own.
  EXPECT_NE(html_text(index).find("The second card, by its title file"), std::string::npos);
  EXPECT_NE(html_text(index).find("First <card>"), std::string::npos);
}

TEST(ExportSite, SearchPageFindsTheWordsOfTheCards) {
  auto site = export_source(kLinksSource);
  ASSERT_EQ(site->run.status, 0) << site->run.err;
  const std::string data = read_text_file(site->out + "/search-data.js");
  // Built as the reader builds its index: link texts included, titles not.
  EXPECT_NE(data.find("[\"twelve\",1,[1,1,0]]"), std::string::npos) << data;
  EXPECT_NE(data.find("[\"line\",2,[1,1,0,2,1,0]]"), std::string::npos) << data;
  EXPECT_EQ(data.find("[\"first\""), std::string::npos);
  const std::string page = read_text_file(site->out + "/search.html");
  EXPECT_NE(page.find("<script src=\"search-data.js\"></script>"), std::string::npos);
}

TEST(ExportSite, WordIndexFileIsTheSearchPagesSource) {
  const std::string source = std::regex_replace(std::string(kLinksSource), std::regex("title-bar\n"),
                                                "title-bar\nword-index\n");
  auto site = export_source(source);
  ASSERT_EQ(site->run.status, 0) << site->run.err;
  ASSERT_TRUE(site->dir.exists("LINKS.IDX"));
  const std::string data = read_text_file(site->out + "/search-data.js");
  EXPECT_NE(data.find("[\"twelve\",1,[1,1,0]]"), std::string::npos) << data;
}

TEST(ExportSite, DocumentOverVolumesExportsWhole) {
  std::string source = "document VOLS\nvolumes 3\nstart 1 0\n";
  for (int t = 1; t <= 6; ++t) {
    source += "topic " + std::to_string(t) + "\n";
    for (int c = 0; c < 3; ++c)
      source += "card " + std::to_string(c) + " volume=" + std::to_string((t - 1) / 2) + "\n  line \"Topic " +
                std::to_string(t) + " card " + std::to_string(c) + "\"\n";
  }
  auto site = export_source(source);
  ASSERT_EQ(site->run.status, 0) << site->run.err;
  ASSERT_TRUE(site->dir.exists("VOLS.002"));
  EXPECT_EQ(card_pages(site->out).size(), 18u);
  for (int t = 1; t <= 6; ++t)
    for (int c = 0; c < 3; ++c) {
      const std::string page = read_text_file(site->out + "/" + card_page(std::to_string(t) + "-" + std::to_string(c + 1)));
      const auto rows = pre_rows(page, "<pre class=\"screen card\"");
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows[0].substr(0, 14), "Topic " + std::to_string(t) + " card " + std::to_string(c));
    }
}

TEST(ExportSite, DamagedCardsAreReportedSkippedAndStillLinkable) {
  // Card 1-2 lies in a volume that is gone; card 1-3's compressed text is
  // garbled in the file.
  DocumentRun doc;
  build::DocumentPlan plan = simple_document(1, 4);
  plan.name = "HURT";
  plan.volume_count = 2;
  plan.entries = build::EntryForm::volume_numbers;
  plan.topics[0].cards[1].volume = 1;
  plan.topics[0].cards[2].sections[0].storage = build::Storage::compressed;
  plan.topics[0].cards[2].sections[0].lines.assign(20, "A line that the codec packs well, over and over.");
  plan.topics[0].cards[0].sections[0].lines.push_back("{door 1 1|To the lost card}");
  ASSERT_TRUE(doc.build(plan)) << doc.error;
  ASSERT_TRUE(doc.open());
  ASSERT_NE(locate_card(*doc.ctx, 1, 2), 0u);
  ASSERT_TRUE(read_card_header(*doc.ctx));
  const uint32_t at = doc.doc().section_pos[0], size = doc.doc().section_size[0];
  close_document(*doc.ctx);
  {
    std::fstream file(doc.temp.file("HURT.HTX"), std::ios::in | std::ios::out | std::ios::binary);
    for (uint32_t i = 4; i < size; i += 3) {
      file.seekp(at + i);
      file.put(char(0x5A));
    }
  }
  std::remove(doc.temp.file("HURT.001").c_str());
  const CommandRun run = run_htxexport({doc.temp.file("HURT.HTX"), doc.temp.file("site")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("htxexport: card 1-2: Unable to find"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("htxexport: card 1-3: "), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  // The rest exported; the lost cards' pages say why, so links still lead somewhere.
  EXPECT_EQ(card_pages(doc.temp.file("site")).size(), 4u);
  EXPECT_NE(read_text_file(doc.temp.file("site/topic-1/card-2.html")).find("This card could not be read"), std::string::npos);
  EXPECT_NE(read_text_file(doc.temp.file("site/topic-1/card-4.html")).find("Line 0"), std::string::npos);
  EXPECT_NE(read_text_file(doc.temp.file("site/index.html")).find("(could not be read)"), std::string::npos);
  expect_every_link_resolves(doc.temp.file("site"));
}

TEST(ExportText, OneFileEveryCardInTopicOrder) {
  const char* source = R"(document SMALL
title "Small \xB0 guide"
field-records 1 8
topic 2
card 0
  title "Later topic"
  line "Back to {door 1 0|the start}.   "
topic 1
card 1
  line "Untitled card with {input 1 4} a field"
card 0
  title "Start"
  line "Go {door 2 0 line 0|on}, {action 1 50|act} or {door line 1|down}."
  line ""
  line "{hilite|Bright} \x01 end"
action-block
  list 1 50
    JUMP 1 0
field-block
  field 1 type=1 max=4 offset=0
)";
  auto site = export_source(source, {"--text"});
  ASSERT_EQ(site->run.status, 0) << site->run.err;
  EXPECT_EQ(files_in(site->out), (std::set<std::string>{"SMALL.txt"}));
  EXPECT_EQ(read_text_file(site->out + "/SMALL.txt"),
            "# Small ░ guide\n\n"
            "## 1-1 Start\n\n"
            "Go [on -> 2-1], act or [down -> 1-1].\n"
            "\n"
            "Bright ☺ end\n\n"
            "## 1-2\n\n"
            "Untitled card with      a field\n\n"
            "## 2-1 Later topic\n\n"
            "Back to [the start -> 1-1].\n\n");
}

struct BadCommandLine {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* says;
};

TEST(ExportCommandLine, WrongArgumentsExit2WithUsageAndMissingDocumentsExit1) {
  TempDir dir;
  const BadCommandLine cases[] = {
      {"NoArguments", {}, 2, "usage: htxexport DOCUMENT OUTDIR"},
      {"NoOutDir", {"DOC.HTX"}, 2, "usage: htxexport"},
      {"UnknownOption", {"DOC.HTX", "out", "--pdf"}, 2, "unknown option --pdf"},
      {"BothForms", {"DOC.HTX", "out", "--html", "--text"}, 2, "exclude each other"},
      {"ThreeNames", {"A.HTX", "out", "more"}, 2, "too many arguments"},
      {"MissingDocument", {dir.file("NONE.HTX"), dir.file("out")}, 1, "htxexport: Unable to find"},
  };
  for (const BadCommandLine& c : cases) {
    const CommandRun run = run_htxexport(c.args);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
    EXPECT_FALSE(dir.exists("out")) << c.name;
  }
}

// A page that cannot be written whole (the disk full, here a limit on the
// size of a file) is reported with its name and the reason, and the export
// ends with status 1.
TEST(ExportCommandLine, APageThatCannotBeWrittenIsReported) {
  TempDir dir;
  const std::string document =
      build_source_document(dir, "document ONE\ntopic 1\ncard 0\n  line \"Hello\"\n");
  // The limit is in blocks of 512 bytes; the size signal is ignored, so the
  // write fails with an error instead of ending the program.
  const CommandRun run = run_command(
      "/bin/sh", {"-c", "ulimit -f 1; trap '' XFSZ; exec \"$0\" \"$@\"", htxexport_binary(), document, dir.file("site")});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("htxexport: cannot write " + dir.file("site/")), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
}

TEST(ExportCommandLine, NoProgressBarWhenStandardErrorIsNoTerminal) {
  std::string source = "document MANY\ntopic 1\n";
  for (int c = 0; c < 256; ++c) source += "card " + std::to_string(c) + "\n  line \"Card\"\n";
  source += "topic 2\n";
  for (int c = 0; c < 256; ++c) source += "card " + std::to_string(c) + "\n  line \"Card\"\n";
  auto site = export_source(source);
  EXPECT_EQ(site->run.status, 0);
  EXPECT_EQ(site->run.err, "");
  EXPECT_EQ(card_pages(site->out).size(), 512u);
}

// What htxexport writes on standard error when that is a terminal.
std::string terminal_stderr(const std::vector<std::string>& args) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no pseudo-terminal";
  const std::string slave = ptsname(master);
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    const int tty = open(slave.c_str(), O_RDWR);
    const int null_fd = open("/dev/null", O_RDWR);
    if (tty < 0 || null_fd < 0) _exit(126);
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    dup2(tty, STDERR_FILENO);
    alarm(60);
    std::vector<char*> argv;
    const std::string binary = htxexport_binary();
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  std::string shown;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) shown.append(buffer, size_t(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;  // EIO once the child has closed the terminal
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  return shown;
}

TEST(ExportCommandLine, ProgressBarOnATerminalIsClearedAtTheEnd) {
  std::string source = "document MANY\ntopic 1\n";
  for (int c = 0; c < 256; ++c) source += "card " + std::to_string(c) + "\n  line \"Card\"\n";
  source += "topic 2\n";
  for (int c = 0; c < 256; ++c) source += "card " + std::to_string(c) + "\n  line \"Card\"\n";
  TempDir dir;
  const std::string document = build_source_document(dir, source);
  const std::string shown = terminal_stderr({document, dir.file("site")});
  EXPECT_NE(shown.find("] 512/512 cards"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[########################################]"), std::string::npos) << shown;
  // The line is left blank for whatever the terminal shows next.
  EXPECT_EQ(shown.substr(shown.size() - 1), "\r") << shown;
  EXPECT_EQ(card_pages(dir.file("site")).size(), 512u);
}

// A symbolic link planted at a page's name or at its topic's folder, or a
// file at the folder's name, is replaced, never followed: what a link
// points at is left alone.
TEST(ExportCommandLine, PagesReplaceWhatStandsAtTheirNamesWithoutFollowingLinks) {
  for (const std::string planted : {"link at the page", "link at the folder", "file at the folder"}) {
    SCOPED_TRACE(planted);
    TempDir dir;
    const std::string document = build_source_document(dir, "document ONE\ntopic 1\ncard 0\n  line \"Hello\"\n");
    const std::string victim = dir.write("victim/card-1.html", "keep me");
    dir.make_dir("site");
    if (planted == "link at the folder") {
      ASSERT_EQ(symlink(dir.file("victim").c_str(), dir.file("site/topic-1").c_str()), 0);
    } else if (planted == "file at the folder") {
      dir.write("site/topic-1", "a file");
    } else {
      dir.make_dir("site/topic-1");
      ASSERT_EQ(symlink(victim.c_str(), dir.file("site/topic-1/card-1.html").c_str()), 0);
    }
    const CommandRun run = run_htxexport({document, dir.file("site")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_text_file(victim), "keep me");
    EXPECT_NE(read_text_file(dir.file("site/topic-1/card-1.html")).find("Hello"), std::string::npos);
  }
}

}  // namespace
}  // namespace htx::test
