// What the export tests share: documents built from source, runs of the real
// htxexport, and reading the pages it writes as a browser would see their
// text (tags dropped, entities turned back into characters).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace htx::test {

// Builds `source` (the builder's notation) into `dir`; the document's path,
// or "" after a failed assertion.
std::string build_source_document(const TempDir& dir, const std::string& source);

struct CommandRun {
  int status = -1;  // -1: it did not end normally (or was stopped after its time)
  std::string out;
  std::string err;
};
// Runs a program with exactly these arguments, standard input /dev/null,
// stopped after `seconds`.
// In `working_dir` when one is given.
CommandRun run_command(const std::string& binary, const std::vector<std::string>& args, unsigned seconds = 60,
                       const std::string& working_dir = {});

std::string htxexport_binary();
CommandRun run_htxexport(const std::vector<std::string>& args);

// The text of an HTML fragment: tags dropped, entities decoded.
std::string html_text(const std::string& html);
// The contents of the first element that starts with `open_tag_prefix`
// (e.g. "<pre class=\"screen card\""), up to its closing `close_tag`.
std::string element(const std::string& html, const std::string& open_tag_prefix, const std::string& close_tag);
// The text rows of a pre element (its text split at line feeds, without
// the empty piece after the last one).
std::vector<std::string> pre_rows(const std::string& html, const std::string& open_tag_prefix);
// Every value of an attribute (href="...") in the page.
std::vector<std::string> attribute_values(const std::string& html, const std::string& name);

// The files of a directory and of the folders in it, as paths from it
// ("index.html", "topic-2/card-1.html").
std::set<std::string> files_in(const std::string& dir);
// The page of card "12-3" from the site's top: "topic-12/card-3.html",
// and back.
std::string card_page(const std::string& card);
std::string card_of_page(const std::string& page);
std::string read_text_file(const std::string& path);

// A --dump file's rows of text (25 of them for a text screen).
std::vector<std::string> dump_rows(const std::string& dump);
// UTF-8 characters `first` to `first + count - 1` of a row.
std::string columns(const std::string& row, int first, int count);

// The reader's screen for one card ("12-3"): its dump rows, headless,
// started there in the document's directory (where its pictures are).
std::vector<std::string> reader_screen(const std::string& document, const std::string& card,
                                       const std::string& keys = "");
// A page's rows and the reader's dump agree: the bars above and below, and
// the card window's rows (the page's card text from line `first_line`;
// -1: the last window's worth of rows, as the reader shows a card's end).
void expect_page_shows_the_readers_screen(const std::string& page_html, const std::vector<std::string>& screen,
                                          const std::string& what, int first_line = 0);

}  // namespace htx::test
