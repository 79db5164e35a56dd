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
constexpr int kStartRuns = 31;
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

// One start: microseconds from the start to the first screen, or -1.
double time_to_first_screen(const std::vector<std::string>& argv, const std::string& first_screen_text) {
  PtyProgram program(argv, kEnv);
  if (!program.read_until(first_screen_text, kLimit)) return -1;
  return static_cast<double>(program.since_start().count());
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

// Starts the program, waits for its first screen, then scrolls one line,
// a page, and (the reader) asks for a whole redraw.
Figures measure_scrolling(const std::vector<std::string>& argv, const std::string& first_screen_text,
                          bool redraw_key) {
  Figures figures;
  PtyProgram program(argv, kEnv);
  if (!program.read_until(first_screen_text, kLimit)) return {};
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
  return figures;
}

// The two programs started by turns, so that whatever else the machine
// does in the meantime weighs on both alike; the median of each.
void measure_starts(Figures& ours, const std::vector<std::string>& our_argv, Figures& theirs,
                    const std::vector<std::string>& their_argv, const std::string& first_screen_text) {
  std::vector<double> our_starts, their_starts;
  for (int run = 0; run < kStartRuns; ++run) {
    our_starts.push_back(time_to_first_screen(our_argv, first_screen_text));
    their_starts.push_back(time_to_first_screen(their_argv, first_screen_text));
  }
  ours.start_us = median(our_starts);
  theirs.start_us = median(their_starts);
}

}  // namespace

void print_reader_against_less() {
  test::TempDir dir;
  const std::vector<std::string> lines = prose();
  if (!write_documents(dir, lines)) return;
  const std::string reader = std::string(HTX_BINARY_DIR) + "/reader/reader";
  const std::vector<std::string> our_argv = {reader, dir.file("PROSE.HTX")};
  const std::vector<std::string> less_argv = {"less", dir.file("prose.txt")};
  Figures ours = measure_scrolling(our_argv, lines[kLineOnFirstScreen], true);
  Figures less = measure_scrolling(less_argv, lines[kLineOnFirstScreen], false);
  measure_starts(ours, our_argv, less, less_argv, lines[kLineOnFirstScreen]);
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
