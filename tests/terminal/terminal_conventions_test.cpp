// The terminal backend and the conventions of the terminal it runs in: the
// window-size request of an 80 x 24 terminal, the title, a terminal without
// colours, a character set that is not UTF-8. Each runs the backend in a
// child on a pseudo-terminal and reads what it sent.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "platform/pc/machine.h"
#include "support/pty_child.h"

namespace htx {
namespace {

using test::PtyChildOptions;
using test::run_on_terminal;

constexpr const char* kGrowRequest = "\x1b[8;25;80t";
constexpr const char* kNotice = "needs a terminal of at least 80 columns";

// Whether any SGR sequence in the bytes sets a colour.
bool sends_a_colour(const std::string& bytes) {
  const std::regex sgr("\x1b\\[([0-9;]*)m");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), sgr); it != std::sregex_iterator(); ++it) {
    std::stringstream params((*it)[1].str());
    for (std::string n; std::getline(params, n, ';');) {
      const int v = n.empty() ? 0 : std::stoi(n);
      if ((v >= 30 && v <= 49) || (v >= 90 && v <= 107)) return true;
    }
  }
  return false;
}

std::string draw_a_box(pc::Machine& m) {
  m.video_ram[0] = 0xC9;  // ╔
  m.video_ram[2] = 0xCD;  // ═
  m.video_ram[4] = 0xB0;  // ░
  pc::present(m);
  return "drawn";
}

TEST(TerminalSizeRequest, An80x24TerminalIsAskedToGrowAndIsTakenWhenItDoes) {
  const struct {
    const char* name;
    bool honoured;
  } cases[] = {{"honoured", true}, {"ignored", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtyChildOptions options;
    options.rows = 24;
    if (c.honoured) {
      options.resize_when_shown = kGrowRequest;
      options.resize_cols = 80;
      options.resize_rows = 25;
    }
    std::string shown;
    const std::string answer = run_on_terminal(draw_a_box, "", &shown, options);
    EXPECT_EQ(answer, "drawn");
    EXPECT_NE(shown.find(kGrowRequest), std::string::npos);
    // Refused only when the size stayed as it was.
    EXPECT_EQ(shown.find(kNotice) != std::string::npos, !c.honoured);
    EXPECT_EQ(shown.find("\xe2\x95\x94") != std::string::npos, c.honoured);  // ╔ drawn
  }
}

TEST(TerminalSizeRequest, ALargeEnoughTerminalIsNotAsked) {
  std::string shown;
  EXPECT_EQ(run_on_terminal(draw_a_box, "", &shown), "drawn");
  EXPECT_EQ(shown.find("\x1b[8;"), std::string::npos);
}

TEST(TerminalSizeNotice, KeysTypedWhileItShowsDoNotReachTheProgram) {
  PtyChildOptions options;
  options.cols = 70;
  std::string shown;
  const std::string answer = run_on_terminal(
      [](pc::Machine& m) {
        for (int i = 0; i < 20 && m.key_queue.empty(); ++i) m.host->idle(m);  // about a second
        return "keys " + std::to_string(m.key_queue.size());
      },
      "\tq\x1bx", &shown, options);
  EXPECT_EQ(answer, "keys 0");
  EXPECT_NE(shown.find(kNotice), std::string::npos);
}

TEST(TerminalTitle, NamesTheDocumentAndGivesTheOldTitleBack) {
  std::string shown;
  const std::string answer = run_on_terminal(
      [](pc::Machine& m) {
        pc::set_title(m, "TOUR.HTX\x07\x1b");  // control characters never reach the terminal
        return std::string("set");
      },
      "", &shown);
  EXPECT_EQ(answer, "set");
  const size_t saved = shown.find("\x1b[22;0t");
  const size_t set = shown.find("\x1b]2;TOUR.HTX\x1b\\");
  const size_t restored = shown.find("\x1b[23;0t");
  ASSERT_NE(saved, std::string::npos) << shown;
  ASSERT_NE(set, std::string::npos) << shown;
  ASSERT_NE(restored, std::string::npos) << shown;
  EXPECT_LT(saved, set);
  EXPECT_LT(set, restored);
}

TEST(TerminalWithoutColours, IsAMonochromeDisplayUnlessOneIsNamed) {
  const struct {
    const char* term;
    bool display_named;
    const char* mode;
  } cases[] = {{"vt100", false, "mode 7"}, {"vt100", true, "mode 3"}, {"xterm", false, "mode 3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (c.display_named ? " named" : ""));
    PtyChildOptions options;
    options.env = {{"TERM", c.term}};
    options.env.push_back({"COLORTERM", ""});
    options.settings.display_named = c.display_named;
    std::string shown;
    const std::string answer = run_on_terminal(
        [](pc::Machine& m) {
          m.video_ram[1] = 0x1F;  // white on blue, or bright on the monochrome adapter
          m.video_ram[3] = 0x70;
          pc::present(m);
          return "mode " + std::to_string(m.video_mode);
        },
        "", &shown, options);
    EXPECT_EQ(answer, c.mode);
    const bool no_colours = std::string(c.term) == "vt100";
    // No colour is ever sent to a terminal that has none.
    EXPECT_EQ(sends_a_colour(shown), !no_colours) << shown;
    if (no_colours) {
      EXPECT_NE(shown.find("\x1b[0;7m"), std::string::npos);  // reverse for 70h
    }
  }
}

TEST(TerminalCharset, ALocaleThatIsNotUtf8GetsAsciiUnlessUtf8IsAsked) {
  const struct {
    const char* locale;
    Charset asked;
    bool ascii;
  } cases[] = {{"C", Charset::automatic, true},
               {"C.UTF-8", Charset::automatic, false},
               {"C", Charset::utf8, false},
               {"C.UTF-8", Charset::ascii, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    PtyChildOptions options;
    options.env = {{"LC_ALL", c.locale}};
    options.settings.charset = c.asked;
    std::string shown;
    EXPECT_EQ(run_on_terminal(draw_a_box, "", &shown, options), "drawn");
    bool only_ascii = true;
    for (char ch : shown) only_ascii = only_ascii && static_cast<unsigned char>(ch) < 0x80;
    EXPECT_EQ(only_ascii, c.ascii);
    if (c.ascii) {
      EXPECT_NE(shown.find("+-:"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace htx
