#include "platform/backends/headless/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/pc/cp437.h"
#include "platform/pc/key_words.h"

namespace htx::headless {
namespace {

using Kind = ScriptStep::Kind;

// Mouse coordinates: text cells or pixels of the largest graphics mode.
constexpr int kMaxCoordinate = 4095;
// A wait longer than about a day of ticks is a typing error, not a wish.
constexpr uint32_t kMaxWait = 18 * 60 * 60 * 24;

struct Token {
  std::string_view text;
  bool quoted = false;
  std::string value;  // the characters of a quoted token, escapes undone
  int line = 0;
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // False at the end of the script; false with `error` set for a bad token.
  bool next(Token& token, std::string& error) {
    skip_blanks_and_comments();
    if (pos_ >= text_.size()) return false;
    token = Token{};
    token.line = line_;
    if (text_[pos_] == '"') return quoted(token, error);
    const size_t start = pos_;
    while (pos_ < text_.size() && !is_blank(text_[pos_]) && text_[pos_] != '#') ++pos_;
    token.text = text_.substr(start, pos_ - start);
    return true;
  }

 private:
  static bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

  void skip_blanks_and_comments() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (is_blank(c)) {
        ++pos_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        return;
      }
    }
  }

  bool quoted(Token& token, std::string& error) {
    const size_t start = pos_++;
    while (true) {
      if (pos_ >= text_.size() || text_[pos_] == '\n') {
        error = "line " + std::to_string(token.line) + ": text not closed: " +
                std::string(text_.substr(start, std::min<size_t>(pos_ - start, 40)));
        return false;
      }
      const char c = text_[pos_++];
      if (c == '"') break;
      if (c == '\\') {
        const char escaped = pos_ < text_.size() ? text_[pos_] : '\0';
        if (escaped != '"' && escaped != '\\') {
          error = "line " + std::to_string(token.line) + ": in text only \\\" and \\\\ " +
                  "are escapes, not \\" + std::string(1, escaped);
          return false;
        }
        ++pos_;
        token.value += escaped;
      } else {
        token.value += c;
      }
    }
    token.text = text_.substr(start, pos_ - start);
    token.quoted = true;
    if (pos_ < text_.size() && !is_blank(text_[pos_]) && text_[pos_] != '#') {
      error = "line " + std::to_string(token.line) + ": text must be followed by a blank: " +
              std::string(token.text);
      return false;
    }
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

template <typename T>
std::optional<T> parse_number(std::string_view text, T max) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size() || value > static_cast<uint64_t>(max)) return std::nullopt;
  return static_cast<T>(value);
}

bool parse_point(std::string_view text, int& x, int& y) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  auto px = parse_number<int>(text.substr(0, comma), kMaxCoordinate);
  auto py = parse_number<int>(text.substr(comma + 1), kMaxCoordinate);
  if (!px || !py) return false;
  x = *px;
  y = *py;
  return true;
}

bool lower_equals(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
           return std::tolower(static_cast<unsigned char>(p)) == q;
         });
}

class StepBuilder {
 public:
  StepBuilder(std::vector<ScriptStep>& steps, std::string& error) : steps_(steps), error_(error) {}

  bool add(const Token& token) {
    line_ = token.line;
    if (token.quoted) return add_text(token.value);
    const std::string_view text = token.text;
    const size_t colon = text.find(':');
    // "Shift-;" and the like are keys; a colon with a word before it is a command.
    if (colon != std::string_view::npos && colon > 0 && !pc::parse_key_chord(text))
      return add_command(text.substr(0, colon), text.substr(colon + 1), text);
    return add_key(text);
  }

 private:
  bool fail(std::string_view what, std::string_view token) {
    error_ = "line " + std::to_string(line_) + ": " + std::string(what) + ": " + std::string(token);
    return false;
  }

  ScriptStep& push(Kind kind) {
    ScriptStep step;
    step.kind = kind;
    step.line = line_;
    steps_.push_back(std::move(step));
    return steps_.back();
  }

  bool add_text(const std::string& utf8) {
    size_t pos = 0;
    while (pos < utf8.size()) {
      const size_t start = pos;
      auto cp = pc::decode_utf8(utf8, pos);
      auto byte = cp ? pc::unicode_to_cp437(*cp) : std::nullopt;
      if (!byte || *byte == 0)
        return fail("character not in code page 437", utf8.substr(start, pos - start));
      ScriptStep& step = push(Kind::key);
      step.word = pc::typed_char_word(*byte);
      step.shift = pc::typed_char_shift(*byte);
    }
    return true;
  }

  bool add_key(std::string_view text) {
    auto chord = pc::parse_key_chord(text);
    if (!chord) return fail("unknown token", text);
    auto word = pc::key_word(chord->key, chord->modifiers);
    if (!word) return fail("no BIOS key word for this key", text);
    ScriptStep& step = push(Kind::key);
    step.word = *word;
    step.shift = chord->modifiers;
    return true;
  }

  bool add_command(std::string_view name, std::string_view arg, std::string_view token) {
    if (lower_equals(name, "key")) {
      auto word = parse_number<uint16_t>(arg, 0xFFFF);
      if (!word || *word == 0) return fail("key word must be 0x0001 to 0xFFFF", token);
      push(Kind::key).word = *word;
      return true;
    }
    if (lower_equals(name, "shift")) {
      if (lower_equals(arg, "down")) return push(Kind::shift_down), true;
      if (lower_equals(arg, "up")) return push(Kind::shift_up), true;
      return fail("shift: takes down or up", token);
    }
    if (lower_equals(name, "wait")) {
      auto ticks = parse_number<uint32_t>(arg, kMaxWait);
      if (!ticks) return fail("wait: takes a number of ticks", token);
      push(Kind::wait).ticks = *ticks;
      return true;
    }
    if (lower_equals(name, "dump")) {
      if (arg.empty()) return fail("dump: needs a file name", token);
      push(Kind::dump).file = std::string(arg);
      return true;
    }
    if (lower_equals(name, "screenshot")) {
      if (arg.empty()) return fail("screenshot: needs a file name", token);
      push(Kind::screenshot).file = std::string(arg);
      return true;
    }
    struct Pointer {
      std::string_view name;
      Kind kind;
      int button;
    };
    static constexpr Pointer kPointer[] = {
        {"mouse", Kind::move, 0},       {"click", Kind::click, 1}, {"rclick", Kind::click, 2},
        {"press", Kind::press, 1},      {"release", Kind::release, 1},
    };
    for (const Pointer& p : kPointer) {
      if (!lower_equals(name, p.name)) continue;
      int x = 0, y = 0;
      if (!parse_point(arg, x, y)) return fail("position must be X,Y (column, row from 0)", token);
      ScriptStep& step = push(p.kind);
      step.x = x;
      step.y = y;
      step.button = p.button;
      return true;
    }
    return fail("unknown token", token);
  }

  std::vector<ScriptStep>& steps_;
  std::string& error_;
  int line_ = 0;
};

}  // namespace

bool parse_script(std::string_view text, std::vector<ScriptStep>& steps, std::string& error) {
  steps.clear();
  error.clear();
  Lexer lexer(text);
  StepBuilder builder(steps, error);
  Token token;
  while (lexer.next(token, error))
    if (!builder.add(token)) return false;
  return error.empty();
}

}  // namespace htx::headless
