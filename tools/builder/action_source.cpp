#include "tools/builder/action_source.h"

#include "tools/builder/statement_words.h"

#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>

namespace htx::build {

namespace statement {

const std::map<std::string_view, uint8_t>& keyword_codes() {
  static const std::map<std::string_view, uint8_t> codes = {
      {"JUMP", 4},     {"NEXT", 7},      {"HOME", 10},    {"RUNBAT", 11},  {"RUN", 12},
      {"LOOKFOR", 17}, {"REFRESH", 20},  {"PLAY", 21},    {"WAITFOR", 25}, {"DELAY", 26},
      {"TRYMODE", 27}, {"MODE", 28},     {"TEXT", 29},    {"IF", 31},      {"FAILED", 32},
      {"GOTO", 33},    {"LABEL", 34},    {"SET", 35},     {"QUIT", 36},    {"OKAY", 37},
      {"STOP", 38},    {"ASK", 39},      {"ANSWER", 40},  {"GRAPHIC", 41}, {"FLIC", 51},
      {"GBOX", 52},    {"GTEXT", 53},    {"BLINK", 54},   {"ANSI", 55},    {"FADEIN", 57},
      {"FADEOUT", 58}, {"HOTSPOT", 61},  {"DRAW", 62},    {"COLOR", 64},   {"MONO", 65},
      {"HELP", 67},    {"MENU", 68},     {"ABOUT", 69},   {"WELCOME", 70}, {"SEARCH", 71},
      {"NOTEPAD", 72}, {"BOOKMARK", 73}, {"PRINT", 74},   {"SNEXT", 75},   {"SPREV", 76},
      {"BACK", 77},    {"PREV", 78},     {"EVENT", 81},   {"MORE", 84},    {"ORIGIN", 85},
      {"NONE", 0}};
  return codes;
}

}  // namespace statement

namespace {

using namespace statement;

void put16(Bytes& out, long v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

bool counted(Words& in, Bytes& out, const std::string& s) {
  if (s.size() > 255) return in.bad("a text holds at most 255 bytes");
  out.push_back(uint8_t(s.size()));
  out.insert(out.end(), s.begin(), s.end());
  return true;
}

// The visible width of a "~" hot-letter text.
size_t visible_width(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '~') {
      if (i + 1 == s.size()) break;
      if (s[i + 1] != '~') continue;
      ++i;
    }
    ++n;
  }
  return n;
}

uint8_t hot_letter_of(const std::string& s) {
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == '~' && s[i + 1] != '~') return uint8_t(std::toupper(uint8_t(s[i + 1])));
  return 0;
}

bool box(Words& in, Bytes& out) {
  for (int i = 0; i < 4; ++i) {
    uint8_t v = 0;
    if (!in.byte(v)) return false;
    out.push_back(v);
  }
  return true;
}

using Encoder = bool (*)(Words&, Bytes&);

bool jump(Words& in, Bytes& p) {
  if (!in.done() && keyword_codes().count(in.peek())) {
    uint8_t code = 0;
    in.code(code);
    p = {0, code};
    return in.end();
  }
  if (in.flag("SYMBOL")) {
    uint8_t code = 0;
    p = {0};
    return in.byte(code) && (p.push_back(code), true) && in.end();
  }
  p = {1};
  return in.ref(p) && in.end();
}

bool run_option(Words& in, Bytes& p, long fallback) {
  bool failed = false;
  const auto options = in.option("options", 0, 255, failed);
  p.push_back(uint8_t(options.value_or(fallback)));
  return !failed;
}

bool run(Words& in, Bytes& p) {
  if (!run_option(in, p, 0x09)) return false;
  Bytes area;
  size_t count = 0;
  while (!in.done()) {
    std::string s;
    if (!in.text(s)) return false;
    area.insert(area.end(), s.begin(), s.end());
    area.push_back(0);
    ++count;
  }
  if (area.size() > 255) return in.bad("the strings hold at most 255 bytes");
  p.push_back(uint8_t(area.size()));
  p.push_back(uint8_t(count));
  p.insert(p.end(), area.begin(), area.end());
  return true;
}

bool run_batch(Words& in, Bytes& p) {
  std::string line;
  return run_option(in, p, 0x19) && in.text(line) && counted(in, p, line) && in.end();
}

bool look_for(Words& in, Bytes& p) {
  std::string file, pattern;
  if (!in.text(file)) return false;
  const bool search = !in.done();
  p.push_back(search ? 1 : 0);
  if (!counted(in, p, file)) return false;
  if (search && !(in.text(pattern) && counted(in, p, pattern))) return false;
  return in.end();
}

bool refresh(Words& in, Bytes& p) {
  p.push_back(in.flag("ALL") ? 1 : 0);
  return in.end();
}

bool play(Words& in, Bytes& p) {
  static const std::map<std::string_view, uint8_t> control = {{"STOP", 0}, {"ON", 1}, {"OFF", 2}};
  if (!in.done()) {
    if (auto c = control.find(in.peek()); c != control.end()) {
      in.flag(in.peek());
      p = {0, c->second};
      return in.end();
    }
  }
  bool failed = false;
  const long repeat = in.option("repeat", 0, 255, failed).value_or(0);
  std::string music;
  if (failed || !in.text(music)) return false;
  p = {1, uint8_t(repeat)};
  put16(p, long(music.size()));
  p.insert(p.end(), music.begin(), music.end());
  return in.end();
}

bool wait_for(Words& in, Bytes& p) {
  long ticks;
  if (!in.number(0, 0xFFFF, ticks)) return false;
  put16(p, ticks);
  return in.end();
}

bool one_byte(Words& in, Bytes& p) {
  uint8_t v = 0;
  return in.byte(v) && (p.push_back(v), true) && in.end();
}

bool text(Words& in, Bytes& p) {
  Bytes edges;
  if (!box(in, edges)) return false;
  bool failed = false;
  long column = edges[1] + 2, scheme = 3, timeout = 0;
  std::optional<long> frame;
  bool okay = false;
  // The options in any order, before the lines.
  while (!in.done() && !quoted(in.peek()) && !failed) {
    if (auto v = in.option("column", 0, 255, failed)) column = *v;
    else if (auto v = in.option("scheme", 0, 255, failed)) scheme = *v;
    else if (auto v = in.option("frame", 0, 254, failed)) frame = v;
    else if (auto v = in.option("timeout", 0, 255, failed)) timeout = *v;
    else if (in.flag("okay")) okay = true;
    else if (!failed) return in.bad("unknown option '" + in.peek() + "'");
  }
  if (failed) return false;
  std::vector<std::string> lines;
  while (!in.done()) {
    std::string line;
    if (!in.text(line)) return false;
    lines.push_back(line);
  }
  if (lines.size() > 255) return in.bad("at most 255 lines");
  p = {uint8_t(lines.size()), uint8_t(okay), uint8_t(scheme), uint8_t(frame ? *frame + 1 : 0), uint8_t(timeout),
       uint8_t(column)};
  p.insert(p.end(), edges.begin(), edges.end());
  for (const std::string& line : lines)
    if (!counted(in, p, line)) return false;
  return true;
}

bool branch(Words& in, Bytes& p) {
  if (in.flag("STOP")) return p.push_back(38), in.end();
  if (in.flag("GOTO")) {
    uint8_t label = 0;
    p.push_back(33);
    return in.byte(label) && (p.push_back(label), true) && in.end();
  }
  bool failed = false;
  if (auto raw = in.option("branch", 0, 255, failed)) return p.push_back(uint8_t(*raw)), in.end();
  return failed ? false : in.bad("expected GOTO N, STOP or branch=N");
}

bool if_record(Words& in, Bytes& p) {
  uint8_t condition = 0;
  if (!in.code(condition)) return false;
  p.push_back(condition);
  if (condition == 40) {
    long answer;
    if (!in.number(0, 0xFFFF, answer)) return false;
    put16(p, answer);
  }
  return branch(in, p);
}

bool label(Words& in, Bytes& p) { return one_byte(in, p); }

bool set(Words& in, Bytes& p) {
  Bytes pairs;
  while (!in.done()) {
    const std::string& w = in.peek();
    const size_t eq = w.find('=');
    if (eq == std::string::npos) return in.bad("expected SETTING=VALUE");
    long setting = -1, value;
    if (auto k = keyword_codes().find(std::string_view(w).substr(0, eq)); k != keyword_codes().end())
      setting = k->second;
    else if (!parse_number(std::string_view(w).substr(0, eq), setting, 0, 255))
      return in.bad("unknown setting in '" + w + "'");
    if (!parse_number(std::string_view(w).substr(eq + 1), value, 0, 255)) return in.bad("bad value in '" + w + "'");
    pairs.push_back(uint8_t(setting));
    pairs.push_back(uint8_t(value));
    in.flag(w);
  }
  p.push_back(uint8_t(pairs.size() / 2));
  p.insert(p.end(), pairs.begin(), pairs.end());
  return true;
}

bool nothing(Words& in, Bytes&) { return in.end(); }

struct AskItem {
  uint8_t row = 0, col = 0;
  std::string text;
  uint8_t hot = 0;
};

bool ask(Words& in, Bytes& p) {
  Bytes frame;
  if (!box(in, frame)) return false;
  bool failed = false;
  std::optional<long> area;
  bool mouse = true;
  std::vector<AskItem> texts, buttons;
  while (!in.done() && !failed) {
    if (auto a = in.option("area", 0, 0xFFFF, failed)) { area = a; continue; }
    if (in.flag("separator")) {
      uint8_t row = 0;
      if (!in.byte(row)) return false;
      frame.push_back(row);
      continue;
    }
    if (in.flag("nomouse")) { mouse = false; continue; }
    const bool is_text = in.flag("text");
    if (!is_text && !in.flag("button")) return in.bad("expected text, button, separator, area= or nomouse");
    AskItem item;
    if (!in.byte(item.row) || !in.byte(item.col) || !in.text(item.text)) return false;
    item.hot = hot_letter_of(item.text);
    if (!is_text) {
      if (auto hot = in.option("hot", 0, 255, failed)) item.hot = uint8_t(*hot);
    }
    (is_text ? texts : buttons).push_back(item);
  }
  if (failed) return false;
  if (texts.size() > 255 || buttons.size() > 255) return in.bad("too many texts or buttons");
  size_t strings = 0;
  p = {uint8_t(texts.size()), uint8_t(buttons.size())};
  Bytes body;
  for (const auto* list : {&texts, &buttons})
    for (const AskItem& item : *list) {
      if (!counted(in, body, item.text)) return false;
      strings += item.text.size() + 1;
    }
  put16(p, area.value_or(long(strings)));
  p.insert(p.end(), body.begin(), body.end());
  p.insert(p.end(), frame.begin(), frame.end());
  p.push_back(0);
  for (const AskItem& t : texts) p.insert(p.end(), {t.row, t.col});
  for (const AskItem& b : buttons) p.insert(p.end(), {b.row, b.col});
  for (const AskItem& b : buttons) p.push_back(b.hot);
  // The mouse table: a count, then row, first and last column and button
  // for each button as drawn ("< " text " >"); always room for all.
  p.push_back(mouse ? uint8_t(buttons.size()) : 0);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const AskItem& b = buttons[i];
    const size_t width = visible_width(b.text) + 4;
    if (mouse) p.insert(p.end(), {b.row, b.col, uint8_t(b.col + width - 1), uint8_t(i)});
    else p.insert(p.end(), {0, 0, 0, 0});
  }
  return true;
}

bool menu(Words& in, Bytes& p) {
  Bytes edges;
  if (!box(in, edges)) return false;
  Bytes choices;
  size_t count = 0;
  while (!in.done()) {
    if (!in.flag("choice")) return in.bad("expected choice \"TEXT\" KEY ACTION");
    std::string label;
    uint8_t key = 0, code = 0;
    if (!in.text(label) || !counted(in, choices, label) || !in.key(key) || !in.code(code)) return false;
    choices.push_back(key);
    choices.push_back(code);
    if (code == 4 && !in.ref(choices)) return false;
    ++count;
  }
  if (count > 255) return in.bad("at most 255 choices");
  p.push_back(uint8_t(count));
  p.insert(p.end(), edges.begin(), edges.end());
  p.insert(p.end(), choices.begin(), choices.end());
  return true;
}

bool print(Words& in, Bytes& p) {
  if (in.done()) return p.push_back(0), true;
  p.push_back(1);
  return in.ref(p) && in.end();
}

bool graphic(Words& in, Bytes& p) {
  bool failed = false;
  const bool keep = in.flag("keep");
  const long format = in.option("format", 0, 255, failed).value_or(2);
  const long mode = in.option("mode", 0, 255, failed).value_or(18);
  std::string file;
  long x, y;
  if (failed || !in.text(file) || !in.number(0, 0xFFFF, x) || !in.number(0, 0xFFFF, y)) return false;
  p = {uint8_t(keep), uint8_t(format), uint8_t(mode)};
  if (!counted(in, p, file)) return false;
  put16(p, x);
  put16(p, y);
  if (auto width = in.option("width", 0, 0xFFFF, failed)) put16(p, *width);
  else if (format <= 1) put16(p, 0);
  return !failed && in.end();
}

bool flic(Words& in, Bytes& p) {
  bool failed = false;
  const long count = in.option("count", 0, 255, failed).value_or(1);
  const std::optional<long> mode = in.option("mode", 0, 255, failed);
  const std::optional<long> x = in.option("x", 0, 0xFFFF, failed);
  const std::optional<long> y = in.option("y", 0, 0xFFFF, failed);
  std::string file;
  if (failed || !in.text(file)) return false;
  p = {uint8_t((mode ? 1 : 0) | (x || y ? 2 : 0)), uint8_t(count)};
  if (!counted(in, p, file)) return false;
  if (mode) p.push_back(uint8_t(*mode));
  if (x || y) {
    put16(p, x.value_or(0));
    put16(p, y.value_or(0));
  }
  return in.end();
}

bool graphic_box(Words& in, Bytes& p) {
  bool failed = false;
  const bool cells = in.flag("cells");
  const long colour = in.option("colour", 0, 255, failed).value_or(15);
  p = {uint8_t(cells), uint8_t(colour)};
  for (int i = 0; i < 4 && !failed; ++i) {
    long v;
    if (!in.number(0, 0xFFFF, v)) return false;
    put16(p, v);
  }
  return !failed && in.end();
}

bool graphic_text(Words& in, Bytes& p) {
  bool failed = false;
  const bool cells = in.flag("cells");
  const long colour = in.option("colour", 0, 255, failed).value_or(15);
  long col, row;
  if (failed || !in.number(0, 0xFFFF, col) || !in.number(0, 0xFFFF, row)) return false;
  Bytes lines;
  size_t count = 0;
  while (!in.done()) {
    std::string line;
    if (!in.text(line)) return false;
    lines.insert(lines.end(), line.begin(), line.end());
    lines.push_back(0);
    ++count;
  }
  p = {uint8_t(cells), uint8_t(count), uint8_t(colour)};
  put16(p, col);
  put16(p, row);
  p.insert(p.end(), lines.begin(), lines.end());
  return true;
}

bool ansi(Words& in, Bytes& p) {
  bool failed = false;
  const long blink = in.option("blink", 0, 255, failed).value_or(0);
  std::string file;
  if (failed || !in.text(file)) return false;
  p = {uint8_t(blink)};
  return counted(in, p, file) && in.end();
}

bool hotspot(Words& in, Bytes& p) {
  bool failed = false;
  uint8_t flags = in.flag("ansi") ? 1 : 0;
  Bytes target;
  std::optional<uint8_t> key;
  long width = 640, height = 480, x = 0, y = 0, shapes = 0;
  while (!in.done() && !failed) {
    if (in.flag("target")) {
      if (!in.ref(target)) return false;
      flags |= 2;
    } else if (in.flag("key")) {
      uint8_t k = 0;
      if (!in.key(k)) return false;
      key = k;
      flags |= 4;
    } else if (auto v = in.option("width", 0, 0xFFFF, failed)) width = *v;
    else if (auto v = in.option("height", 0, 0xFFFF, failed)) height = *v;
    else if (auto v = in.option("x", 0, 0xFFFF, failed)) x = *v;
    else if (auto v = in.option("y", 0, 0xFFFF, failed)) y = *v;
    else if (auto v = in.option("shapes", 0, 255, failed)) shapes = *v;
    else break;
  }
  if (failed) return false;
  p = {flags};
  put16(p, width);
  put16(p, height);
  p.push_back(uint8_t(shapes));
  put16(p, x);
  put16(p, y);
  p.insert(p.end(), target.begin(), target.end());
  if (key) p.push_back(*key);
  return in.hex(p);  // the shapes, as hex bytes
}

const std::map<std::string_view, std::pair<uint8_t, Encoder>>& encoders() {
  static const std::map<std::string_view, std::pair<uint8_t, Encoder>> table = {
      {"JUMP", {4, jump}},          {"RUNBAT", {11, run_batch}},  {"RUN", {12, run}},
      {"LOOKFOR", {17, look_for}},  {"REFRESH", {20, refresh}},   {"PLAY", {21, play}},
      {"WAITFOR", {25, wait_for}},  {"TRYMODE", {27, one_byte}},  {"TEXT", {29, text}},
      {"IF", {31, if_record}},      {"GOTO", {33, one_byte}},     {"LABEL", {34, label}},
      {"SET", {35, set}},           {"QUIT", {36, nothing}},      {"STOP", {38, nothing}},
      {"ASK", {39, ask}},           {"GRAPHIC", {41, graphic}},   {"FLIC", {51, flic}},
      {"GBOX", {52, graphic_box}},  {"GTEXT", {53, graphic_text}}, {"ANSI", {55, ansi}},
      {"HOTSPOT", {61, hotspot}},   {"MENU", {68, menu}},         {"PRINT", {74, print}}};
  return table;
}

}  // namespace

bool is_action_statement(const std::string& word) {
  if (word.empty()) return false;
  if (word[0] == ':') return true;
  for (char c : word)
    if (!std::isupper(uint8_t(c))) return false;
  return true;
}

bool encode_action_statement(const std::vector<std::string>& words, Bytes& out, std::string& error) {
  const std::string& head = words[0];
  Words in(words, error);
  Bytes payload;
  uint8_t type = 0;
  if (head[0] == ':') {
    // ":N", the label as an author writes it.
    long number;
    if (words.size() != 1 || !parse_number(std::string_view(head).substr(1), number, 0, 255)) {
      error = "a label is written :N";
      return false;
    }
    type = 34;
    payload.push_back(uint8_t(number));
  } else if (head == "BYTES") {
    // Bytes as they stand: damaged records for tests.
    return in.hex(out);
  } else if (head == "RECORD") {
    if (!in.byte(type) || !in.hex(payload)) return false;
  } else {
    auto found = encoders().find(head);
    if (found == encoders().end()) {
      error = "unknown action " + head;
      return false;
    }
    type = found->second.first;
    if (!found->second.second(in, payload)) return false;
  }
  const size_t length = payload.size() + 3;
  if (length > 0xFFFF) {
    error = head + ": record too long";
    return false;
  }
  out.push_back(type);
  out.push_back(uint8_t(length >> 8));
  out.push_back(uint8_t(length));
  out.insert(out.end(), payload.begin(), payload.end());
  return true;
}

}  // namespace htx::build
