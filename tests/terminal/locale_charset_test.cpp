// How the terminal backend tells from the environment whether the user's
// locale speaks UTF-8 (it draws lines and shades in UTF-8, or as ASCII
// look-alikes when not).
#include "platform/backends/terminal/locale_charset.h"

#include <gtest/gtest.h>

namespace htx::term {
namespace {

TEST(LocaleCharset, TheCodeSetOfTheNameDecides) {
  const struct {
    const char* name;
    bool utf8;
  } cases[] = {
      {"C.UTF-8", true},       {"en_US.UTF-8", true},     {"de_DE.utf8", true},
      {"fr_FR.UTF8", true},    {"sr_RS.UTF-8@latin", true}, {"UTF-8", true},
      {"C", false},            {"POSIX", false},          {"en_US", false},
      {"en_US.ISO-8859-1", false}, {"ja_JP.eucJP", false}, {"de_DE@euro", false},
      {"", false},             {"en_US.UTF-16", false},
  };
  for (const auto& c : cases) EXPECT_EQ(locale_is_utf8(c.name), c.utf8) << c.name;
}

TEST(LocaleCharset, LcAllThenLcCtypeThenLangAndEmptyOnesDoNotCount) {
  const struct {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    const char* chosen;
  } cases[] = {
      {"C", "en_US.UTF-8", "en_US.UTF-8", "C"},
      {nullptr, "en_US.UTF-8", "C", "en_US.UTF-8"},
      {"", "", "de_DE.UTF-8", "de_DE.UTF-8"},
      {nullptr, nullptr, nullptr, "C"},
      {"", nullptr, "", "C"},
  };
  for (const auto& c : cases) EXPECT_EQ(character_locale(c.lc_all, c.lc_ctype, c.lang), c.chosen);
}

}  // namespace
}  // namespace htx::term
