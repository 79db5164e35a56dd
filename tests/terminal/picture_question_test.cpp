// The one question a terminal is asked about pictures: only at the first
// picture (never for text), only when its environment does not tell, once
// per run; its answer picks sixels or symbols, and no answer within the
// wait means symbols.
#include <gtest/gtest.h>

#include <string>

#include "platform/kit/graphics.h"
#include "platform/kit/video_mode.h"
#include "platform/pc/machine.h"
#include "support/pty_child.h"

namespace htx::test {
namespace {

constexpr const char* kQuestion = "\x1b[c";

size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A text screen, then a picture, then the picture changed.
std::string text_then_pictures(pc::Machine& m) {
  m.video_ram[0] = 'A';
  pc::present(m);
  m.host->idle(m);
  if (!kit::set_video_mode(m, 19)) return "no mode";
  kit::Page& page = m.graphics.pages[0];
  for (size_t i = 0; i < page.pixels.size(); ++i) page.pixels[i] = uint8_t(i % 320 < 160 ? 4 : 1);
  pc::present(m);
  page.pixels[0] = 15;
  pc::present(m);
  return "shown";
}

std::string text_only(pc::Machine& m) {
  m.video_ram[0] = 'A';
  pc::present(m);
  for (int i = 0; i < 4; ++i) m.host->idle(m);
  return "shown";
}

TEST(PictureQuestion, AskedOnceAtTheFirstPictureAndAnswered) {
  struct Case {
    const char* name;
    const char* term;
    const char* extra_env;  // another variable set to 1, or null
    const char* answer;     // typed once the question shows; null: none
    size_t questions;
    const char* form_mark;  // bytes only that form sends
  };
  const Case cases[] = {
      {"SixelsAnswered", "xterm-256color", nullptr, "\x1b[?62;4;22c", 1, "\x1bP"},
      {"NoSixels", "xterm-256color", nullptr, "\x1b[?62;22c", 1, "\xe2\x96"},  // block symbols
      {"NoAnswerMeansSymbols", "xterm-256color", nullptr, nullptr, 1, "\xe2\x96"},
      {"KittyToldByItsEnvironment", "xterm-kitty", nullptr, nullptr, 0, "\x1b_Ga=T"},
      {"TmuxToldByItsEnvironment", "tmux-256color", "TMUX", nullptr, 0, "\xe2\x96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyChildOptions options;
    options.env = {{"TERM", c.term}, {"COLORTERM", "truecolor"}};
    if (c.extra_env) options.env.push_back({c.extra_env, "1"});
    if (c.answer) {
      options.answer_when_shown = kQuestion;
      options.answer = c.answer;
    }
    std::string shown;
    EXPECT_EQ(run_on_terminal(text_then_pictures, "", &shown, options), "shown");
    EXPECT_EQ(count_of(shown, kQuestion), c.questions);
    EXPECT_NE(shown.find(c.form_mark), std::string::npos);
    if (c.questions) {
      // Asked only once the picture came: after the text was drawn.
      EXPECT_GT(shown.find(kQuestion), shown.find('A'));
    }
  }
}

TEST(PictureQuestion, NeverAskedOfAReaderOfText) {
  PtyChildOptions options;
  options.env = {{"TERM", "xterm-256color"}};
  std::string shown;
  EXPECT_EQ(run_on_terminal(text_only, "", &shown, options), "shown");
  EXPECT_EQ(shown.find(kQuestion), std::string::npos);
}

}  // namespace
}  // namespace htx::test
