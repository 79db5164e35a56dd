#include "terminal_against_less.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "terminal_peer.h"
#include "tools/builder/document_writer.h"

namespace htx::bench {
namespace {

using std::chrono::milliseconds;
constexpr auto kQuiet = milliseconds(300);
constexpr auto kLimit = milliseconds(10000);
constexpr int kLines = 200;
constexpr int kStartRuns = 9;
// A line both programs show on their first screen.
constexpr int kLineOnFirstScreen = 18;

// Ordinary prose, every line different.
std::vector<std::string> prose() {
  static const char* const kWords[] = {"the", "reader", "shows", "cards", "of", "text", "where",
                                       "links", "lead", "on", "and", "back", "again", "while",
                                       "a", "long", "card", "scrolls", "line", "by", "page"};
  std::vector<std::string> lines;
  unsigned state = 12345;
  for (int i = 0; i < kLines; ++i) {
    std::string line = std::to_string(i + 1) + ".";
    for (;;) {
      state = state * 1103515245u + 12345u;
      const std::string word = kWords[(state >> 16) % (sizeof kWords / sizeof *kWords)];
      if (line.size() + 1 + word.size() > 68) break;
      line += " " + word;
    }
    lines.push_back(line);
  }
  return lines;
}

bool write_documents(const test::TempDir& dir, const std::vector<std::string>& lines) {
  std::ofstream text(dir.file("prose.txt"));
  for (const std::string& line : lines) text << line << '\n';
  build::DocumentPlan plan;
  plan.name = "PROSE";
  plan.title_bar = plan.command_bar = true;
  plan.frame = std::array<uint8_t, 4>{1, 1, 1, 1};
  build::CardPlan card;
  card.scroll = true;
  card.title = "Prose";
  // A section holds at most 8 KiB of text.
  for (size_t first = 0; first < lines.size(); first += 100) {
    build::SectionPlan section;
    section.lines.assign(lines.begin() + first, lines.begin() + std::min(first + 100, lines.size()));
    card.sections.push_back(section);
  }
  plan.topics.push_back(build::TopicPlan{1, {card}});
  build::BuiltDocument built;
  std::string error;
  if (build::build_document(plan, built, error) &&
      build::write_document_files(plan, built, dir.path(), "", error))
    return true;
  std::fprintf(stderr, "cannot build the prose document: %s\n", error.c_str());
  return false;
}

const std::vector<std::string> kEnv = {"TERM=xterm-256color", "LANG=C.UTF-8"};

struct Figures {
  size_t scroll = 0;
  size_t page = 0;
  size_t redraw = 0;
  double start_us = 0;
};

// Starts the program, waits for its first screen, then scrolls one line,
// a page, and (the reader) asks for a whole redraw.
Figures measure(const std::vector<std::string>& argv, const std::string& first_screen_text,
                bool redraw_key) {
  Figures figures;
  std::vector<double> starts;
  for (int run = 0; run < kStartRuns; ++run) {
    PtyProgram program(argv, kEnv);
    if (!program.read_until(first_screen_text, kLimit)) return {};
    starts.push_back(static_cast<double>(program.since_start().count()));
    if (run + 1 < kStartRuns) continue;
    program.read_until_quiet(kQuiet);
    // Cursor keys as the terminal sends them: application mode when asked.
    const bool application = program.output().find("\x1b[?1h") != std::string::npos;
    program.type(application ? "\x1bOB" : "\x1b[B");
    figures.scroll = program.read_until_quiet(kQuiet);
    program.type("\x1b[6~");
    figures.page = program.read_until_quiet(kQuiet);
    if (redraw_key) {
      program.type("\x0c");
      figures.redraw = program.read_until_quiet(kQuiet);
    }
  }
  std::sort(starts.begin(), starts.end());
  figures.start_us = starts[starts.size() / 2];
  return figures;
}

}  // namespace

void print_reader_against_less() {
  test::TempDir dir;
  const std::vector<std::string> lines = prose();
  if (!write_documents(dir, lines)) return;
  const std::string reader = std::string(HTX_BINARY_DIR) + "/reader/reader";
  const Figures ours = measure({reader, dir.file("PROSE.HTX")}, lines[kLineOnFirstScreen], true);
  const Figures less = measure({"less", dir.file("prose.txt")}, lines[kLineOnFirstScreen], false);
  if (ours.scroll == 0 || less.scroll == 0) {
    std::fprintf(stderr, "terminal comparison: a program did not show its first screen\n");
    return;
  }
  std::printf("terminal scroll %zu bytes %.2f x less\n", ours.scroll,
              static_cast<double>(ours.scroll) / static_cast<double>(less.scroll));
  std::printf("terminal page %zu bytes %.2f x full-redraw\n", ours.page,
              static_cast<double>(ours.page) / static_cast<double>(std::max<size_t>(ours.redraw, 1)));
  std::printf("startup first-frame %.0f us %.2f x less\n", ours.start_us, ours.start_us / less.start_us);
}

}  // namespace htx::bench
