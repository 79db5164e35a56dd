#include "engine/project/keyword_table.h"

#include <array>
#include <cctype>

namespace htx {

namespace {

// By number; "" marks the entries no word matches.
constexpr std::array<std::string_view, kKeywordCount> kKeywords = {
    "",         "INCLUDE",   "ALL",       "EXCLUDE",    "JUMP",       "RANDOM",      "TOUR",
    "NEXT",     "RETRACE",   "JUMPLIST",  "HOME",       "RUNBAT",     "RUN",         "LOAD",
    "FORM",     "NEW",       "NETWK",     "LOOKFOR",    "LIB",        "SWAP",        "REFRESH",
    "PLAY",     "REPEAT",    "OPEN",      "SYSTEM",     "WAITFOR",    "DELAY",       "TRYMODE",
    "MODE",     "TEXT",      "HIDE",      "IF",         "FAILED",     "GOTO",        ":",
    "SET",      "QUIT",      "OKAY",      "STOP",       "ASK",        "ANSWER",      "GRAPHIC",
    "NORMAL",   "DIAGONAL",  "WIPE",      "SPLIT",      "UNVEIL",     "VENETIAN",    "TUNNELIN",
    "TUNNELOUT", "CHECK",    "FLIC",      "GBOX",       "GTEXT",      "BLINK",       "ANSI",
    "FULL",     "FADEIN",    "FADEOUT",   "ON",         "OFF",        "HOTSPOT",     "DRAW",
    "ERASE",    "COLOR",     "MONO",      "FRAME",      "HELP",       "MENU",        "ABOUT",
    "WELCOME",  "SEARCH",    "NOTEPAD",   "BOOKMARK",   "PRINT",      "SNEXT",       "SPREV",
    "BACK",     "PREV",      "REPORT",    "VK2",        "EVENT",      "INIT",        "SCROLL",
    "MORE",     "ORIGIN",    "",          "EXIT",       "",           "TITLE",       "PASSWORD",
    "EXTENSION", "RESPATH",  "HOMEDESIGNATE", "SCROLLALL", "KEYSTYLE", "TBAR",       "GBAR",
    "YOURCOLORS", "TFRAME",  "HIDEHOME",  "FASTBUTTONS", "CBAR",      "NOHOTHELP",   "NOHOTDLG",
    "NOHOTPRN", "NOHOTEXIT", "NOHOTMENU", "NOPRINTING", "NOSHELL",    "NOSAVES",     "TITLEPOS",
    "TOPICPOS", "TBARSCR",   "CBARSCR",
    "",  // 115: an entry this program has no word for
    "ID",
};

bool same_word(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i])) return false;
  return true;
}

}  // namespace

int keyword_number(std::string_view word) {
  if (word.empty()) return -1;
  for (int n = 0; n < kKeywordCount; ++n)
    if (!kKeywords[size_t(n)].empty() && same_word(word, kKeywords[size_t(n)])) return n;
  return -1;
}

std::string_view keyword_name(int number) {
  if (number < 0 || number >= kKeywordCount) return {};
  return kKeywords[size_t(number)];
}

}  // namespace htx
