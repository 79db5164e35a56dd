#include "engine/project/bar_script.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/context.h"
#include "engine/document/card_argument.h"
#include "engine/project/keyword_table.h"
#include "engine/project/project_errors.h"
#include "engine/project/topic_files.h"

namespace htx {

namespace {

struct KeyName {
  std::string_view name;
  uint16_t code;
};

constexpr std::array<KeyName, 13> kKeyNames = {{
    {"ESC", 0x011B}, {"F1", 0x3B00}, {"F2", 0x3C00}, {"F3", 0x3D00}, {"F4", 0x3E00},
    {"F5", 0x3F00},  {"F6", 0x4000}, {"F7", 0x4100}, {"F8", 0x4200}, {"F9", 0x4300},
    {"F10", 0x4400}, {"F11", 0x8500}, {"F12", 0x8600},
}};

// Scan codes of the letters A to Z on a US keyboard.
constexpr std::array<uint8_t, 26> kLetterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

bool layout_error(Context& ctx, std::string_view script, size_t open) {
  ctx.error_text.assign(script.substr(open));
  ctx.last_error = project_error::kButtonLayoutError;
  return false;
}

// The action after "|": a card gives a jump there, else a keyword its number.
bool set_action(BarButton& button, std::string_view action) {
  if (const auto card = parse_card_argument(action)) {
    button.command = keyword::kJump;
    button.target_topic = card->topic;
    button.target_card = card->card_index + 1;
    return true;
  }
  const int number = keyword_number(action);
  if (number < 0) return false;
  button.command = number;
  return true;
}

// One button from its "{" at `i`; `i` ends after its "}".
bool compile_button(Context& ctx, std::string_view script, size_t& i, int& column, BarButton& button,
                    bool fast) {
  const size_t open = i++;
  button.first_column = column;
  for (;; ++i, ++column) {
    if (i >= script.size()) return layout_error(ctx, script, open);
    const char c = script[i];
    if (c == '|') break;
    if (c == '^') {
      if (i + 1 >= script.size() || !is_letter(script[i + 1])) return layout_error(ctx, script, open);
      button.key = hot_letter_key(script[++i], fast);
    } else if (c == ':') {
      if (const auto key = key_name_code(script.substr(open + 1, i - open - 1))) button.key = *key;
    }
  }
  button.end_column = column;
  const size_t close = script.find('}', ++i);
  if (close == std::string_view::npos || !set_action(button, script.substr(i, close - i)))
    return layout_error(ctx, script, open);
  i = close + 1;
  return true;
}

bool compile_script(Context& ctx, std::string_view script, int row, bool fast, std::vector<BarButton>& out) {
  int column = 0;
  for (size_t i = 0; i < script.size() && column < kBarColumns;) {
    if (script[i] != '{') {
      ++i;
      ++column;
      continue;
    }
    BarButton button;
    button.row = row;
    if (!compile_button(ctx, script, i, column, button, fast)) return false;
    out.push_back(button);
  }
  return true;
}

// The run list being written: runs of bar text (selector 0) and hot
// letters (selector 1), each a selector, a count and its characters.
class RunWriter {
 public:
  RunWriter() : out_{0} { open(0); }
  int column() const { return column_; }
  void add(char c) {
    out_.push_back(uint8_t(c));
    ++out_[run_ + 1];
    ++column_;
  }
  void hot_letter(char c) {
    close();
    open(1);
    add(c);
    open(0);
  }
  std::vector<uint8_t> finish() {
    while (column_ < kBarColumns) add(' ');
    close();
    out_[0] = uint8_t(out_.size() - 1);
    return std::move(out_);
  }

 private:
  void open(uint8_t selector) {
    run_ = out_.size();
    out_.push_back(selector);
    out_.push_back(0);
  }
  // An empty run is not kept.
  void close() {
    if (out_[run_ + 1] == 0) out_.resize(run_);
  }
  std::vector<uint8_t> out_;
  size_t run_ = 0;
  int column_ = 0;
};

bool button_error(Context& ctx, std::string_view script, size_t open, size_t at) {
  ctx.error_text.assign(script.substr(open, std::min(at, script.size()) - open));
  ctx.last_error = project_error::kErrorInButton;
  return false;
}

// A button's label into the runs; false with 18. `done` when the bar is full.
bool copy_label(Context& ctx, std::string_view script, size_t& i, RunWriter& runs, bool& done) {
  const size_t open = i++;
  if (i < script.size() && script[i] == '|') return button_error(ctx, script, open, i);
  for (; i < script.size() && script[i] != '|'; ++i) {
    if (runs.column() >= kBarColumns) {
      done = true;  // a label past column 79 is cut
      return true;
    }
    const char c = script[i];
    if (c == '}') return button_error(ctx, script, open, i);
    if (c == '^') {
      if (i + 1 >= script.size() || !is_letter(script[i + 1])) return button_error(ctx, script, open, i + 1);
      runs.hot_letter(script[++i]);
    } else {
      runs.add(c);
    }
  }
  const size_t close = i < script.size() ? script.find('}', i) : std::string_view::npos;
  if (close == std::string_view::npos) return button_error(ctx, script, open, script.size());
  i = close + 1;
  return true;
}

}  // namespace

int command_bar_row(const ProjectSettings& settings) {
  if (settings.cbar == 2) return settings.tbar ? 1 : 0;
  return 24;
}

std::optional<uint16_t> key_name_code(std::string_view name) {
  for (const KeyName& k : kKeyNames) {
    if (k.name.size() != name.size()) continue;
    if (std::equal(name.begin(), name.end(), k.name.begin(), [](char a, char b) { return upper(a) == b; }))
      return k.code;
  }
  return std::nullopt;
}

uint16_t hot_letter_key(char letter, bool fast_buttons) {
  const char u = upper(letter);
  if (!is_letter(u)) return 0;
  if (fast_buttons) return uint8_t(u);
  return uint16_t(kLetterScanCodes[size_t(u - 'A')] << 8);
}

bool compile_buttons(Context& ctx, const ProjectSettings& settings, std::vector<BarButton>& buttons) {
  buttons.clear();
  const bool fast = settings.fast_buttons();
  if (settings.tbar && !settings.tbar_script.empty() &&
      !compile_script(ctx, settings.tbar_script, 0, fast, buttons))
    return false;
  if (settings.cbar && !settings.cbar_script.empty() &&
      !compile_script(ctx, settings.cbar_script, command_bar_row(settings), fast, buttons))
    return false;
  return true;
}

bool check_button_targets(Context& ctx, const Project& project, std::vector<BarButton>& buttons) {
  for (BarButton& button : buttons) {
    if (button.command != keyword::kJump) continue;
    const int event = card_is_event(ctx, project, button.target_topic, button.target_card);
    if (event < 0) return false;
    if (event == 1) button.command = keyword::kEvent;
  }
  return true;
}

bool compile_bar_string(Context& ctx, std::string_view script) {
  RunWriter runs;
  bool done = false;
  for (size_t i = 0; i < script.size() && runs.column() < kBarColumns && !done;) {
    if (script[i] == '{') {
      if (!copy_label(ctx, script, i, runs, done)) return false;
    } else {
      runs.add(script[i++]);
    }
  }
  const std::vector<uint8_t> bytes = runs.finish();
  std::vector<uint8_t>& buffer = ctx.buffers.work_buffer;
  if (buffer.size() < bytes.size()) buffer.resize(bytes.size());
  std::copy(bytes.begin(), bytes.end(), buffer.begin());
  return true;
}

void encode_hot_area(const BarButton& button, uint8_t* out) {
  auto byte = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
  out[0] = byte(button.row);
  out[1] = byte(button.first_column);
  out[2] = byte(button.end_column);
  out[3] = byte(button.command);
  out[4] = uint8_t(button.target_topic >> 8);
  out[5] = uint8_t(button.target_topic);
  out[6] = uint8_t(button.target_card > 0 ? button.target_card - 1 : 0);
  out[7] = uint8_t(button.key >> 8);
  out[8] = uint8_t(button.key);
}

}  // namespace htx
