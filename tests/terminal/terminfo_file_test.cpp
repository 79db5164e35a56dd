// The terminal's description read from its terminfo file: what it says must
// be what the terminal library reads from the same file, for the terminals
// every system has.
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backends/terminal/terminal_session.h"
#include "platform/backends/terminal/terminfo_file.h"
#include "support/temp_dir.h"

namespace htx::term {
namespace {

// A compiled description built by hand: `numbers` in two or four bytes,
// string offsets into `table`.
std::vector<uint8_t> compiled(bool wide, const std::string& names, int booleans, const std::vector<int>& numbers,
                              const std::vector<int>& offsets, const std::string& table) {
  std::vector<uint8_t> out;
  auto put16 = [&](int v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
  };
  put16(wide ? 01036 : 0432);
  put16(int(names.size()) + 1);
  put16(booleans);
  put16(int(numbers.size()));
  put16(int(offsets.size()));
  put16(int(table.size()));
  out.insert(out.end(), names.begin(), names.end());
  out.push_back(0);
  for (int b = 0; b < booleans; ++b) out.push_back(1);
  if (out.size() % 2) out.push_back(0);
  for (int n : numbers) {
    put16(n);
    if (wide) put16(n < 0 ? 0xFFFF : n >> 16);
  }
  for (int o : offsets) put16(o);
  out.insert(out.end(), table.begin(), table.end());
  return out;
}

TEST(TerminfoFile, NumbersAndStringsComeByTheirPlace) {
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "four-byte numbers" : "two-byte numbers");
    // An odd count of names and booleans puts a padding byte before the
    // numbers.
    const auto bytes = compiled(wide, "t|test", 2, {80, -1, -2, 70000 % (wide ? 1 << 20 : 1 << 15)},
                                {0, -1, 4, -2}, std::string("abc\0\x1b[H\0", 8));
    const auto d = TerminfoDescription::parse(bytes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->number(0), 80);
    EXPECT_EQ(d->number(1), std::nullopt);  // absent
    EXPECT_EQ(d->number(2), std::nullopt);  // cancelled
    EXPECT_EQ(d->number(3), wide ? 70000 : 70000 % (1 << 15));
    EXPECT_EQ(d->number(9), std::nullopt);  // past the table
    EXPECT_EQ(d->string(0), "abc");
    EXPECT_EQ(d->string(1), std::nullopt);
    EXPECT_EQ(d->string(2), "\x1b[H");
    EXPECT_EQ(d->string(3), std::nullopt);
    EXPECT_EQ(d->string(4), std::nullopt);
  }
}

TEST(TerminfoFile, DamagedDescriptionsAreNone) {
  const auto good = compiled(false, "t", 0, {8}, {0}, std::string("ab\0", 3));
  ASSERT_TRUE(TerminfoDescription::parse(good));
  std::vector<uint8_t> bad_magic = good;
  bad_magic[0] ^= 1;
  EXPECT_FALSE(TerminfoDescription::parse(bad_magic));
  for (size_t cut : {size_t(0), size_t(5), good.size() - 1})
    EXPECT_FALSE(TerminfoDescription::parse(std::span(good).first(cut))) << cut;
  std::vector<uint8_t> negative = good;
  negative[2] = negative[3] = 0xFF;  // a name size below zero
  EXPECT_FALSE(TerminfoDescription::parse(negative));
  // A string running off the table, or starting past it, is not there.
  const auto loose = TerminfoDescription::parse(compiled(false, "t", 0, {}, {0, 9}, "ab"));
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->string(0), std::nullopt);
  EXPECT_EQ(loose->string(1), std::nullopt);
}

TEST(TerminfoFile, DirectoriesAreSearchedInTheTerminalLibrarysOrder) {
  EXPECT_EQ(terminfo_directories("/mine", "/home/ann", "/a::/b"),
            (std::vector<std::string>{"/mine", "/home/ann/.terminfo", "/a", "/etc/terminfo", "/lib/terminfo",
                                      "/usr/share/terminfo", "/b", "/etc/terminfo", "/lib/terminfo",
                                      "/usr/share/terminfo"}));
  EXPECT_EQ(terminfo_directories(nullptr, nullptr, nullptr),
            (std::vector<std::string>{"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}));

  test::TempDir first, second;
  const auto one = compiled(false, "own", 0, {1}, {}, "");
  const auto two = compiled(false, "own", 0, {2}, {}, "");
  second.write("o/own", std::string(one.begin(), one.end()));
  first.write("6f/own", std::string(two.begin(), two.end()));  // 'o' as a number, as some systems file it
  const auto found = load_terminfo("own", {first.path(), second.path()});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->number(0), 2);
  EXPECT_EQ(load_terminfo("own", {second.path()})->number(0), 1);
  EXPECT_FALSE(load_terminfo("none", {first.path(), second.path()}));
  EXPECT_FALSE(load_terminfo("../o/own", {second.path() + "/o"}));
  EXPECT_FALSE(load_terminfo("", {second.path()}));
}

// The terminal library's reading of the same terminal, for comparison.
struct LibraryReading {
  bool found = false;
  std::vector<std::string> strings;
  int colours = 0;
};

const char* const kCompared[] = {"smcup", "rmcup", "cnorm", "civis", "csr", "indn", "rin", "kbs"};
const size_t kComparedIndex[] = {terminfo::kEnterCaMode,   terminfo::kExitCaMode,  terminfo::kCursorNormal,
                                 terminfo::kCursorInvisible, terminfo::kChangeScrollRegion, terminfo::kParmIndex,
                                 terminfo::kParmRindex,     terminfo::kKeyBackspace};

LibraryReading library_reading(const char* name) {
  LibraryReading out;
  int status = 0;
  if (setupterm(name, STDERR_FILENO, &status) != OK) return out;
  out.found = true;
  for (const char* cap : kCompared) {
    char* value = tigetstr(cap);
    out.strings.push_back(value == nullptr || value == reinterpret_cast<char*>(-1) ? "(none)" : value);
  }
  out.colours = tigetnum("colors");
  del_curterm(cur_term);
  return out;
}

TEST(TerminfoFile, SaysWhatTheTerminalLibraryReadsForCommonTerminals) {
  const auto dirs = terminfo_directories(nullptr, nullptr, nullptr);
  int compared = 0;
  for (const char* name : {"xterm-256color", "xterm", "xterm-mono", "screen", "screen-256color", "tmux-256color",
                           "linux", "vt100", "vt220", "dumb", "rxvt", "ansi"}) {
    SCOPED_TRACE(name);
    const LibraryReading library = library_reading(name);
    const auto ours = load_terminfo(name, dirs);
    EXPECT_EQ(bool(ours), library.found);
    if (!ours || !library.found) continue;
    ++compared;
    for (size_t i = 0; i < std::size(kCompared); ++i)
      EXPECT_EQ(ours->string(kComparedIndex[i]).value_or("(none)"), library.strings[i]) << kCompared[i];
    EXPECT_EQ(ours->number(terminfo::kMaxColors).value_or(-1), library.colours);
  }
  // The base terminals every system has: xterm, linux, vt100, dumb, ...
  EXPECT_GE(compared, 6);
}

TEST(TerminfoFile, CapabilitiesOfARealTerminalAndOfNone) {
  const auto xterm = load_terminfo("xterm-256color", terminfo_directories(nullptr, nullptr, nullptr));
  ASSERT_TRUE(xterm);
  const TerminalCapabilities caps = capabilities_of(*xterm);
  EXPECT_EQ(caps.colours, 256);
  EXPECT_TRUE(caps.scroll_region);
  EXPECT_EQ(caps.hide_cursor, "\x1b[?25l");
  const auto dumb = load_terminfo("dumb", terminfo_directories(nullptr, nullptr, nullptr));
  ASSERT_TRUE(dumb);
  EXPECT_EQ(capabilities_of(*dumb).colours, 0);
  EXPECT_FALSE(capabilities_of(*dumb).scroll_region);
  // No description: the xterm forms and colours unknown.
  const char* saved = std::getenv("TERM");
  const std::string term = saved ? saved : "";
  setenv("TERM", "no-such-terminal-anywhere", 1);
  EXPECT_EQ(read_capabilities().colours, -1);
  setenv("TERM", term.c_str(), 1);
}

}  // namespace
}  // namespace htx::term
