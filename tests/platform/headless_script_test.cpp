#include "platform/backends/headless/script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace htx::headless {
namespace {

// A step as a short readable word, so a case can list what a script means.
std::string describe(const ScriptStep& s) {
  char buf[64];
  using Kind = ScriptStep::Kind;
  switch (s.kind) {
    case Kind::key: std::snprintf(buf, sizeof buf, "key %04X/%X", s.word, s.shift); break;
    case Kind::shift_down: return "shift down";
    case Kind::shift_up: return "shift up";
    case Kind::move: std::snprintf(buf, sizeof buf, "move %d,%d", s.x, s.y); break;
    case Kind::press: std::snprintf(buf, sizeof buf, "press %d,%d", s.x, s.y); break;
    case Kind::release: std::snprintf(buf, sizeof buf, "release %d,%d", s.x, s.y); break;
    case Kind::click: std::snprintf(buf, sizeof buf, "click%d %d,%d", s.button, s.x, s.y); break;
    case Kind::wait: std::snprintf(buf, sizeof buf, "wait %u", s.ticks); break;
    case Kind::dump: return "dump " + s.file;
    case Kind::screenshot: return "screenshot " + s.file;
  }
  return buf;
}

std::string describe_all(const std::vector<ScriptStep>& steps) {
  std::string out;
  for (const auto& s : steps) out += (out.empty() ? "" : "; ") + describe(s);
  return out;
}

struct ParseCase {
  const char* name;
  const char* script;
  const char* steps;
};

const ParseCase kParses[] = {
    {"Empty", "", ""},
    {"OnlyComments", "# nothing\n   # more\n", ""},
    {"KeysWithModifiers", "Esc Alt-X Ctrl-Left Shift-Tab",
     "key 011B/0; key 2D00/8; key 7300/4; key 0F00/2"},
    {"GreyAndNumLockForms", "Up Grey-Up Kp-8", "key 4800/0; key 48E0/0; key 4838/0"},
    {"TextUsesUsScanCodes", "\"aB 1\"", "key 1E61/0; key 3042/2; key 3920/0; key 0231/0"},
    {"TextEscapes", R"("\"\\")", "key 2822/2; key 2B5C/0"},
    {"TextKeepsHashAndNonAscii", "\"#é\"", "key 0423/2; key 0082/0"},
    {"CommentAfterToken", "Enter# the end\nTab", "key 1C0D/0; key 0F09/0"},
    {"RawKeyWord", "key:0x4800 key:283", "key 4800/0; key 011B/0"},
    {"ShiftHeld", "shift:down shift:up", "shift down; shift up"},
    {"Mouse", "mouse:3,4 click:10,2 rclick:0,0 press:79,24 release:1,1",
     "move 3,4; click1 10,2; click2 0,0; press 79,24; release 1,1"},
    {"WaitAndDump", "wait:18 dump:out/screen.dump", "wait 18; dump out/screen.dump"},
    {"Screenshot", "screenshot:shot.png", "screenshot shot.png"},
    {"CommandWordsInAnyCase", "WAIT:1 Mouse:1,2", "wait 1; move 1,2"},
};

TEST(HeadlessScript, TokensBecomeSteps) {
  for (const auto& c : kParses) {
    SCOPED_TRACE(c.name);
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parse_script(c.script, steps, error)) << error;
    EXPECT_EQ(describe_all(steps), c.steps);
  }
}

struct ErrorCase {
  const char* script;
  const char* message;
};

// Each bad token is named with its line, so the script's author can find it.
const ErrorCase kErrors[] = {
    {"Esc\n\nFoo", "line 3: unknown token: Foo"},
    {"Ctrl-1", "line 1: no BIOS key word for this key: Ctrl-1"},
    {"key:0", "line 1: key word must be 0x0001 to 0xFFFF: key:0"},
    {"key:0x10000", "line 1: key word must be 0x0001 to 0xFFFF: key:0x10000"},
    {"shift:left", "line 1: shift: takes down or up: shift:left"},
    {"wait:-1", "line 1: wait: takes a number of ticks: wait:-1"},
    {"wait:", "line 1: wait: takes a number of ticks: wait:"},
    {"click:3", "line 1: position must be X,Y (column, row from 0): click:3"},
    {"mouse:1,2,3", "line 1: position must be X,Y (column, row from 0): mouse:1,2,3"},
    {"dump:", "line 1: dump: needs a file name: dump:"},
    {"screenshot:", "line 1: screenshot: needs a file name: screenshot:"},
    {"bogus:1", "line 1: unknown token: bogus:1"},
    {"Esc\n\"abc", "line 2: text not closed: \"abc"},
    {"\"a\nb\"", "line 1: text not closed: \"a"},
    {"\"a\\n\"", "line 1: in text only \\\" and \\\\ are escapes, not \\n"},
    {"\"ab\"cd", "line 1: text must be followed by a blank: \"ab\""},
    {"\"€\"", "line 1: character not in code page 437: €"},
};

TEST(HeadlessScript, BadTokensAreNamedWithTheirLine) {
  for (const auto& c : kErrors) {
    SCOPED_TRACE(c.script);
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(parse_script(c.script, steps, error));
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
}  // namespace htx::headless
