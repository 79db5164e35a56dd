// Each installed program's --help, man page, bash completion and --version
// tell one story: the man page lists exactly the options --help lists, the
// completion offers exactly those, and --version is one GNU-style line.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "project_version.h"
#include "support/run_reader.h"
#include "support/text_lines.h"

namespace htx::test {
namespace {

struct Program {
  std::string name, binary, man_page;
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

// The table the build writes of what it installs: NAME, program, man page.
std::vector<Program> installed_programs() {
  std::vector<Program> programs;
  std::ifstream table(std::string(HTX_BINARY_DIR) + "/packaging/programs.txt");
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    Program p;
    if (std::getline(fields, p.name, '\t') && std::getline(fields, p.binary, '\t') &&
        std::getline(fields, p.man_page))
      programs.push_back(p);
  }
  return programs;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first word of each of the ", "-separated names of an entry's head.
void add_names(const std::string& head, std::set<std::string>& names) {
  size_t start = 0;
  while (start < head.size()) {
    size_t end = head.find(", ", start);
    if (end == std::string::npos) end = head.size();
    const std::string part = head.substr(start, end - start);
    names.insert(part.substr(0, part.find(' ')));
    start = end + 2;
  }
}

// --help lists an option as a line indented by two blanks whose head (the
// option and its value) ends at two blanks or at the end of the line.
std::set<std::string> help_entries(const std::string& help) {
  std::set<std::string> names;
  for (const std::string& line : lines_of(help)) {
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
    add_names(line.substr(2, line.find("  ", 2) - 2), names);
  }
  return names;
}

// A roff line without its macro, fonts, escaped hyphens and quotes.
std::string plain_roff(std::string line) {
  if (!line.empty() && line[0] == '.') {
    const size_t blank = line.find(' ');
    line = blank == std::string::npos ? "" : line.substr(blank + 1);
  }
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') continue;
    if (line[i] == '\\' && i + 1 < line.size()) {
      const char next = line[++i];
      if (next == '-') out += '-';
      if (next == 'f') ++i;  // \fB, \fI, \fR, \fP
      continue;
    }
    out += line[i];
  }
  return out;
}

// The tags of the .TP entries in the man page's option sections.
std::set<std::string> man_page_options(const std::string& roff) {
  std::set<std::string> names;
  bool in_options = false, tag_next = false;
  for (const std::string& line : lines_of(roff)) {
    if (line.rfind(".SH", 0) == 0) {
      in_options = line.size() >= 7 && line.compare(line.size() - 7, 7, "OPTIONS") == 0;
    } else if (line == ".TP") {
      tag_next = in_options;
    } else if (tag_next) {
      add_names(plain_roff(line), names);
      tag_next = false;
    }
  }
  return names;
}

// What the installed completion offers for the word `word` after `program`.
std::set<std::string> completions(const std::string& program, const std::string& word) {
  const std::string script = std::string(HTX_SOURCE_DIR) + "/packaging/completion/htx.bash";
  const ReaderRun run = run_program_raw(
      "/bin/bash",
      {"--norc", "-c",
       "source \"$0\" || exit 3; registered=$(complete -p \"$1\") || exit 4; f=${registered##*-F }; "
       "COMP_WORDS=(\"$1\" \"$2\"); COMP_CWORD=1; ${f%% *}; printf '%s\\n' \"${COMPREPLY[@]}\"",
       script, program, word});
  EXPECT_EQ(run.status, 0) << run.output;
  std::set<std::string> offered;
  for (const std::string& line : lines_of(run.output))
    if (!line.empty()) offered.insert(line);
  return offered;
}

std::set<std::string> starting_with(const std::set<std::string>& names, char first) {
  std::set<std::string> found;
  for (const std::string& n : names)
    if (!n.empty() && n[0] == first) found.insert(n);
  return found;
}

// A man page writes the reader's own options with their slash ("/nm");
// --help lists them bare under a heading that says so.
std::set<std::string> without_slash(const std::set<std::string>& names) {
  std::set<std::string> bare;
  for (const std::string& n : names) bare.insert(n[0] == '/' ? n.substr(1) : n);
  return bare;
}

class ProgramInterface : public ::testing::TestWithParam<Program> {};

TEST(InstalledPrograms, IncludeTheReaderAndTheDocumentTools) {
  std::set<std::string> names;
  for (const Program& p : installed_programs()) names.insert(p.name);
  for (const char* name : {"reader", "htxbuild", "htxinspect"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
}

TEST_P(ProgramInterface, ManPageListsExactlyTheOptionsOfHelp) {
  ASSERT_FALSE(read_file(GetParam().man_page).empty())
      << GetParam().name << " has no man page: write packaging/man/" << GetParam().name << ".1.in";
  const ReaderRun help = run_program_raw(GetParam().binary, {"--help"});
  ASSERT_EQ(help.status, 0) << help.output;
  const std::set<std::string> from_help = help_entries(help.output);
  ASSERT_TRUE(from_help.count("--help") && from_help.count("--version")) << help.output;
  EXPECT_EQ(without_slash(man_page_options(read_file(GetParam().man_page))), from_help);
}

TEST_P(ProgramInterface, CompletionOffersExactlyTheOptionsOfHelp) {
  const ReaderRun help = run_program_raw(GetParam().binary, {"--help"});
  const std::set<std::string> from_help = help_entries(help.output);
  EXPECT_EQ(completions(GetParam().name, "-"), starting_with(from_help, '-'));
  const std::set<std::string> slashed =
      starting_with(man_page_options(read_file(GetParam().man_page)), '/');
  if (!slashed.empty()) {
    EXPECT_EQ(completions(GetParam().name, "/"), slashed);
  }
}

TEST_P(ProgramInterface, VersionIsOneLineWithTheProjectVersion) {
  const ReaderRun run = run_program_raw(GetParam().binary, {"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, GetParam().name + " " + kProjectVersion + "\n");
}

INSTANTIATE_TEST_SUITE_P(Installed, ProgramInterface, ::testing::ValuesIn(installed_programs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace htx::test
